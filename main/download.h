#pragma once
// Downloading an image and checking its md5 sum.

#include <string>

// True when the image now lies in the images folder, ready to run.
bool DownloadImage(const std::string& name, const std::string& version,
                   const std::string& download, const std::string& filename,
                   const std::string& md5);

// What a caller shows when DownloadImage gave false, and the wait for Enter.
void ShowDownloadError();

// The images folder's download folder, RootDir + ImagesDir + "\temp".
std::string ImagesTempDir();

// Wget's command line; resume adds "-c" for a partial file.
std::string WgetCommand(const std::string& address, bool resume);
// The md5 tool's command line: the sum directly after "-c".
std::string Md5Command(const std::string& md5, const std::string& filename);
