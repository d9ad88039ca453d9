# The demo partition manager: the boot program of a CD image (El Torito, no
# emulation, loaded at 0x7c00). It finds the first hard disk through the
# BIOS and, when the disk's first sector holds no boot record yet, writes
# the demo boot record there; it reports what it did and ends the machine.
# A disk that already has a boot record is left as it is.
  .code16
  .include "demo_machine.inc"
  .text
  .globl _start
_start:
  start_at_7c00
  mov $title, %si
  call print

  # The first hard disk is BIOS disk 80h; the call counts the hard disks.
  mov $0x08, %ah
  mov $0x80, %dl
  xor %di, %di
  int $0x13
  jc no_disk
  test %dl, %dl
  jz no_disk
  xor %ax, %ax
  mov %ax, %es      # the call above sets es:di
  mov $found, %si
  call print

  # Its first sector, read to see whether it holds a boot record.
  mov $0x0201, %ax
  mov $sector, %bx
  mov $0x0001, %cx
  mov $0x0080, %dx
  int $0x13
  jc read_failed
  cmpw $0xaa55, sector + 510
  je has_record

  mov $0x0301, %ax
  mov $record, %bx
  mov $0x0001, %cx
  mov $0x0080, %dx
  int $0x13
  jc write_failed
  mov $wrote, %si
  jmp report

no_disk:
  mov $no_disk_text, %si
  jmp report
read_failed:
  mov $read_failed_text, %si
  jmp report
write_failed:
  mov $write_failed_text, %si
  jmp report
has_record:
  mov $has_record_text, %si
report:
  call print
  mov $ends, %si
  call print
  jmp finish

  routines

title:
  .asciz "Vantorel demo partition manager\r\n"
found:
  .asciz "Found the virtual hard disk (BIOS disk 80h).\r\n"
wrote:
  .asciz "Wrote a boot record onto it: boot the virtual HDD to see it run.\r\n"
has_record_text:
  .asciz "It already has a boot record: nothing was written.\r\n"
no_disk_text:
  .asciz "No hard disk found: nothing was written.\r\n"
read_failed_text:
  .asciz "Its first sector cannot be read: nothing was written.\r\n"
write_failed_text:
  .asciz "The boot record could not be written.\r\n"
ends:
  .asciz "The machine ends by itself in two seconds.\r\n"

  .balign 512
record:
  .incbin "demo_hdd_record.bin"
  .org 2048
  # The first sector is read here, past the program as the BIOS loads it.
sector = _start + 2048
