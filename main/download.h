#pragma once
// Downloading an image and checking its md5 sum.

#include <string>

// True when the image now lies in the images folder, ready to run.
bool DownloadImage(const std::string& name, const std::string& version,
                   const std::string& download, const std::string& filename,
                   const std::string& md5);
