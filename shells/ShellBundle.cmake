# A shell: the plug-in's sources compiled once more with the format's
# wrapper as their base (the define picks it), plus the shell's own
# sources, as one set of objects that feeds both the plug-in file and the
# tests that call the shell in-process. The file is a bundle,
# NAME.EXT/Contents/<arch>-linux/NAME.so, exporting only what exports.map
# lists, with the editor's pictures in Contents/Resources, where the
# module's handle leads the editor. The layer of the format goes in whole:
# nothing in the module calls its entry points.
function(axebench_shell objects module define wrapper layer bundle_dir)
  file(GLOB plugin_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/plugin/*.cpp)
  file(GLOB shell_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${objects} OBJECT ${plugin_sources} ${shell_sources})
  target_include_directories(${objects} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${objects} PUBLIC ${define})
  target_link_libraries(${objects} PUBLIC dsp ${wrapper})
  set_target_properties(${objects} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)

  set(exports ${CMAKE_CURRENT_SOURCE_DIR}/exports.map)
  add_library(${module} MODULE $<TARGET_OBJECTS:${objects}> $<TARGET_OBJECTS:${layer}>)
  target_link_libraries(${module} PRIVATE dsp ${wrapper})
  target_link_options(${module} PRIVATE
    -Wl,--no-undefined
    -Wl,--version-script=${exports})
  set_target_properties(${module} PROPERTIES
    OUTPUT_NAME BrivoxAxebench
    PREFIX ""
    SUFFIX ".so"
    LINK_DEPENDS ${exports}
    LIBRARY_OUTPUT_DIRECTORY ${bundle_dir}/Contents/${CMAKE_SYSTEM_PROCESSOR}-linux)

  axebench_bundle_pictures(${module} ${bundle_dir})
endfunction()
