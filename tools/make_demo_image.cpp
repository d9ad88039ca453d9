// Writes the demo image: a 1.44 MB floppy whose boot sector prints two
// lines, to the screen and to the first serial port (so that a run without
// a display shows them in the terminal), waits two seconds and ends the
// machine as the demo partition manager does: through QEMU's isa-debug-exit
// device at port 0xf4 where the machine has one (a catalogue entry adds
// it), else by an ACPI power-off at the port QEMU's PC machine has it on.
//
// Usage: make_demo_image OUTPUT

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

const char kMessage[] =
    "Vantorel demo: this image has booted in QEMU.\r\n"
    "The machine ends by itself in two seconds.\r\n";

std::vector<uint8_t> BootSector() {
  std::vector<uint8_t> code = {
      0xFA,              // cli
      0x31, 0xC0,        // xor ax, ax
      0x8E, 0xD8,        // mov ds, ax
      0x8E, 0xD0,        // mov ss, ax
      0xBC, 0x00, 0x7C,  // mov sp, 0x7c00
      0xFB,              // sti
      0xFC,              // cld
      0xBE, 0x00, 0x00,  // mov si, message (patched below)
      // next:
      0xAC,              // lodsb
      0x84, 0xC0,        // test al, al
      0x74, 0x0D,        // jz done
      0xBA, 0xF8, 0x03,  // mov dx, 0x3f8
      0xEE,              // out dx, al
      0xB4, 0x0E,        // mov ah, 0x0e
      0xBB, 0x07, 0x00,  // mov bx, 0x0007
      0xCD, 0x10,        // int 0x10
      0xEB, 0xEE,        // jmp next
      // done: wait 2,000,000 microseconds, then end the machine
      0xB4, 0x86,        // mov ah, 0x86
      0xB9, 0x1E, 0x00,  // mov cx, 0x001e
      0xBA, 0x80, 0x84,  // mov dx, 0x8480
      0xCD, 0x15,        // int 0x15
      0xB0, 0x00,        // mov al, 0
      0xE6, 0xF4,        // out 0xf4, al
      0xBA, 0x04, 0x06,  // mov dx, 0x604
      0xB8, 0x00, 0x20,  // mov ax, 0x2000
      0xEF,              // out dx, ax
      0xF4,              // hlt
      0xEB, 0xFD,        // jmp hlt
  };
  const uint16_t message = static_cast<uint16_t>(0x7C00 + code.size());
  code[13] = static_cast<uint8_t>(message & 0xFF);
  code[14] = static_cast<uint8_t>(message >> 8);
  code.insert(code.end(), kMessage, kMessage + sizeof kMessage);  // with its 0
  code.resize(512, 0);
  code[510] = 0x55;
  code[511] = 0xAA;
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_demo_image OUTPUT\n");
    return 2;
  }
  std::vector<uint8_t> image = BootSector();
  image.resize(1474560, 0);
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "make_demo_image: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
