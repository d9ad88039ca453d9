#pragma once
// Web addresses of the project. The update server's base is the one built
// in; the updater takes the settings file's [update] server instead when it
// names one. The rest are only shown or opened in the browser.

#include <string>

extern std::string HomePageUrl;
extern std::string BugReportUrl;
extern std::string PortableUpdatePageUrl;
extern std::string UpdateServerBase;

// The address without "scheme://", as the screens show it.
std::string WithoutScheme(const std::string& url);
