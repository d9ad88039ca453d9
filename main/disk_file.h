#pragma once
// What a disk file that qemu-img made holds.

#include <string>

// False for a sparse VMDK disk (qemu-img's "-f vmdk") that holds less than
// its header names for its own tables: one cut short by a full disk or a
// file-size limit, after which qemu-img may still end with 0. Any other
// file counts as whole; its size is judged apart.
bool IsWholeDiskFile(const std::string& path);
