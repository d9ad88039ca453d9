/*
 * Passes the undeletable marker's name through one environment variable: the updater sets or
 * empties it, and Vantorel compares against it.
 */
#include "common/kept_marker.h"

#include "platform/process.h"

namespace {
const char* const kKeptMarkerVariable = "VANTOREL_KEPT_MARKER";
}

void NoteKeptMarker(const std::string& marker, bool kept) {
  SetEnvironmentValue(kKeptMarkerVariable, kept ? marker : "");
}

bool IsKeptMarker(const std::string& marker) {
  return EnvironmentValue(kKeptMarkerVariable) == marker;
}
