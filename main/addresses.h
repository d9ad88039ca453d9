#pragma once
// Web addresses of the project. The update server's base is what a test
// points at 127.0.0.1; the rest are only shown or opened in the browser.

#include <string>

extern std::string HomePageUrl;
extern std::string BugReportUrl;
extern std::string PortableUpdatePageUrl;
extern std::string UpdateServerBase;

// The address without "scheme://", as the screens show it.
std::string WithoutScheme(const std::string& url);
