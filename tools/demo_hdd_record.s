# The boot record that the demo partition manager writes onto a virtual
# disk: booted from that disk, it prints its lines and ends the machine.
# Built to run at 0x7c00; its partition table is left empty.
  .code16
  .include "demo_machine.inc"
  .text
  .globl _start
_start:
  start_at_7c00
  mov $message, %si
  call print
  jmp finish

  routines

message:
  .ascii "Vantorel demo: the virtual HDD has booted.\r\n"
  .asciz "The machine ends by itself in two seconds.\r\n"

  .org 446
  .fill 64, 1, 0
  .byte 0x55, 0xaa
