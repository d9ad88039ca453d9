#pragma once
// Checks on catalogue texts before they name a file or reach a tool: the
// catalogue comes from the update server and is not trusted to stay inside
// the images folder or to pass as one argument.

#include <string>

// A file name with no folder part: no "\", "/" or ":", not empty, "." or
// "..", and no Windows device name, which no folder can hold as a file.
bool IsBareFileName(const std::string& name);
// A bare file name without control characters: an image's, and the disk
// name made from it, reach the tools.
bool IsImageFileName(const std::string& name);

// True when the image file name may be used; otherwise writes the refusal
// line and the failure notice and gives false.
bool AcceptImageFileName(const std::string& filename);

// An address that reaches Wget as exactly one argument that is not an
// option: no blank, tab or double quote, and no leading "-".
bool IsSingleArgumentAddress(const std::string& address);

// One word of ASCII letters and digits, and nothing else.
bool IsPlainWord(const std::string& text);
