#pragma once
// The files of an unpacked catalogue are moved into the catalogue folder
// all or nothing: each old file is set aside beside itself (NAME.old~) and
// the move's list (update.undo~, common/catalogue_journal.h) is kept in the
// catalogue folder until db.ini is in, so that a failed or stopped move can
// put the old files back.

#include <string>

namespace updater {

// Moves the files of an unpacked catalogue into the catalogue folder, the
// index last; empty when done, else the line that says why not, with the
// old files back in place.
std::string MoveCatalogueFiles(const std::string& from, const std::string& to);

}  // namespace updater
