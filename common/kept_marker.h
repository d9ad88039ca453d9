#pragma once
// An update marker that the updater cannot delete would start it again at
// the start of the Vantorel it hands back to, and so on without end. The
// updater names such a marker in the environment that Vantorel inherits
// from it, and that Vantorel does not start the updater for it again. The
// environment can only hold back a start, never cause one.

#include <string>

// The updater, once it has tried to delete the marker: names it, or names
// none when it went.
void NoteKeptMarker(const std::string& marker, bool kept);
// Vantorel: the updater it was started by could not delete this marker.
bool IsKeptMarker(const std::string& marker);
