#pragma once
// A checked catalogue archive is unpacked into a folder of its own and
// only then moved into the catalogue folder (catalogue_move.h).

#include <string>

namespace updater {

// What an earlier run left: the archive, which Wget would not overwrite,
// and the unpack folder, which 7-Zip would mix with the new one.
void RemoveCatalogueLeftovers();

// Unpacks "temp\db.zip" and moves its files into the catalogue folder;
// false, after a line that says why, when it is refused or fails.
bool UnpackCatalogue(const std::string& catalogueFolder);

// Why an archive whose listing ("7za l -slt") this is may not be
// unpacked; empty when it is a zip archive whose entries all give their
// size and stay within what a catalogue needs.
std::string ListingProblem(const std::string& listing);

}  // namespace updater
