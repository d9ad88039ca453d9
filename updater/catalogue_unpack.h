#pragma once
// A checked catalogue archive is unpacked into a folder of its own and
// only then moved into the catalogue folder, so that a kill or a failed
// unpack leaves the old catalogue whole.

#include <string>

namespace updater {

// What an earlier run left: the archive, which Wget would not overwrite,
// and the unpack folder, which 7-Zip would mix with the new one.
void RemoveCatalogueLeftovers();

// Unpacks "temp\db.zip" and moves its files into the catalogue folder;
// false, after a line that says why, when either fails.
bool UnpackCatalogue(const std::string& catalogueFolder);

// Moves the files of an unpacked catalogue into the catalogue folder, each
// replacing the old one, the index last; false at the first that fails.
bool MoveCatalogueFiles(const std::string& from, const std::string& to);

}  // namespace updater
