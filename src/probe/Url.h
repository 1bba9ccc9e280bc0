#pragma once
// The server address ferrix-probe is given: ftp://user:password@host:port/path, with user and
// password percent-encoded as in any URL.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct FtpUrl {
    std::string user;       // empty: anonymous
    std::string password;
    bool hasPassword = false;   // "user:@host" gives an empty password, "user@host" none
    std::string host;
    std::uint16_t port = 21;
    std::string path;       // where to go before the command; empty for none
};

// nullopt when the text is no ftp URL, or a percent escape or the port is malformed.
std::optional<FtpUrl> ParseFtpUrl(std::string_view text);
std::optional<std::string> PercentDecode(std::string_view text);

// Overwrites the password of an ftp URL in place with '*' (the rest unchanged), so that the
// process's arguments, as `ps` shows them, no longer hold it. Anything else is left alone.
void WipeUrlPassword(char* text);
