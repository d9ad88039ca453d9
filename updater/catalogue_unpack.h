#pragma once
// A checked catalogue archive is unpacked into a folder of its own and
// only then moved into the catalogue folder, all or nothing: each old file
// is set aside beside itself (NAME.old~) and a list of the moves
// (update.undo~) is kept in the catalogue folder until db.ini is in, so
// that a failed or stopped move can put the old files back.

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

// A name that means one file in the folder on every host: no separator,
// no ":", no trailing dot or blank (so not "." or ".."), no control
// character, no Windows device name.
bool IsBareName(const std::string& name);

// Moves the files of an unpacked catalogue into the catalogue folder, the
// index last; empty when done, else the line that says why not, with the
// old files back in place.
std::string MoveCatalogueFiles(const std::string& from, const std::string& to);

// Puts back the old files of a move that was stopped, or finishes one that
// was done. The line to write about it; empty when there was nothing to
// put back.
std::string RestoreStoppedMove(const std::string& catalogueFolder);

}  // namespace updater
