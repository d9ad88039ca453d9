#pragma once
// The kqemu steps of a run (run.cpp), which the run reaches by itself and
// only tests call from outside.

#include "main/run_line.h"

// Set from IsHost64Bit at every run, before the QEMU build is chosen.
extern bool Host64Bit;

// Ends the line begun with " QEMU: " and loads kqemu where the row uses it.
TQemuVariant ChooseQemuVariant();
void StartKqemu();
void StopKqemu();
