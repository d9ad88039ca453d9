#pragma once
// Downloading an image and checking its md5 sum.

#include <string>

// What a download leaves to go on with.
enum class TDownloadResult {
  Ready,   // the image lies in the images folder, checked or accepted unchecked
  Failed,  // nothing to use: the caller reports a failed download
  Left,    // the user left the failed-check dialogue; the image stays where it lies
};

// Downloads into the temporary folder, checks the image there and only then
// moves it into the images folder.
TDownloadResult DownloadImage(const std::string& name, const std::string& version,
                              const std::string& download, const std::string& filename,
                              const std::string& md5);

// What a caller shows when a download failed, and the wait for Enter.
void ShowDownloadError();

// The images folder's download folder, RootDir + ImagesDir + "\temp".
std::string ImagesTempDir();

// Wget's command line; resume adds "-c" for a partial file.
std::string WgetCommand(const std::string& address, bool resume);
// The md5 tool's command line: the sum directly after "-c", then the image
// in the download folder.
std::string Md5Command(const std::string& md5, const std::string& filename);
