/* The 24 tube curve records that tools/tubecurves generates, embedded as they
   are committed. TUBE_CURVES_FILE is that file's path, given by the build. */

        .section .rodata
        .balign 16
        .globl  axebench_tube_curves
        .hidden axebench_tube_curves
        .type   axebench_tube_curves, @object
axebench_tube_curves:
        .incbin TUBE_CURVES_FILE
        .size   axebench_tube_curves, . - axebench_tube_curves

/* 24 records of 8024 bytes: anything else is not the curve file. */
        .if . - axebench_tube_curves - 24 * 8024
        .error "tube curve file is not 24 records of 8024 bytes"
        .endif

        .section .note.GNU-stack, "", @progbits
