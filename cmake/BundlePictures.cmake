# Copies the editor's pictures into bundle_dir/Contents/Resources, where a
# plug-in file's module handle leads its editor, before target is built.
function(axebench_bundle_pictures target bundle_dir)
  set(images bkg amp-knob flat-knob switch sm57 md421 c414 u87)
  set(image_sources)
  set(bundled_images)
  foreach(image IN LISTS images)
    list(APPEND image_sources ${PROJECT_SOURCE_DIR}/resources/img/${image}.png)
    list(APPEND bundled_images ${bundle_dir}/Contents/Resources/${image}.png)
  endforeach()
  add_custom_command(
    OUTPUT ${bundled_images}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${bundle_dir}/Contents/Resources
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${image_sources} ${bundle_dir}/Contents/Resources/
    DEPENDS ${image_sources}
    COMMENT "Copying the editor's pictures into ${bundle_dir}")
  add_custom_target(${target}_resources DEPENDS ${bundled_images})
  add_dependencies(${target} ${target}_resources)
endfunction()
