#include "probe/Options.h"

#include <charconv>
#include <map>

const char* const kProbeUsage =
    "usage: ferrix-probe [-v] [--active] [--ascii] [--timeout S] [--netrc | --netrc-file F]\n"
    "                    [--tls] [--trust-fingerprint FP]\n"
    "                    ftp://[user[:password]@]host[:port][/dir] COMMAND [ARGS]\n"
    "       ferrix-probe parse-listing [--mlsd]   (raw listing lines on standard input)\n"
    "commands:\n"
    "  ls [DIR]            one entry a line: type (d, - or l), size, time (UTC), name\n"
    "  stat PATH           the entry of PATH, as ls shows it\n"
    "  get REMOTE LOCAL    download; LOCAL appears only once the server confirmed the transfer\n"
    "  put LOCAL REMOTE    upload\n"
    "  mget LOCALDIR REMOTE...      several files into a local folder, on one connection\n"
    "  mput REMOTEDIR LOCAL...      several files into a folder of the host\n"
    "  get-tree REMOTEDIR LOCALDIR  a whole directory tree of the host\n"
    "  put-tree LOCALDIR REMOTEDIR  a whole local directory tree\n"
    "  mkdir PATH, rmdir PATH, rm PATH, mv OLD NEW, pwd\n"
    "options:\n"
    "  -v            print every status notification of the library on standard error\n"
    "  --active      active data connections (PORT) instead of passive ones\n"
    "  --ascii       ASCII transfers instead of binary ones\n"
    "  --timeout S   limit of each network wait, in seconds (default 30)\n"
    "  --netrc       take user and password for the host from ~/.netrc\n"
    "  --netrc-file F  the same from the file F\n"
    "  --tls         require explicit FTP over TLS (AUTH TLS); a server without it is refused\n"
    "                before the password is sent\n"
    "  --trust-fingerprint FP\n"
    "                accept the server certificate with this SHA-256 fingerprint (hex, colons\n"
    "                optional) although the system's trust store does not verify it; implies --tls\n"
    "password: the URL's; else the login file's (--netrc); else $FERRIX_PASSWORD; else asked\n"
    "  for when standard input is a terminal. A password in the URL is visible to other users\n"
    "  until the probe has read it; the other ways keep it off the command line.\n"
    "exit status: 0 done, 1 the operation failed, 2 usage error\n";

namespace {

constexpr double kMaxTimeoutSeconds = 24 * 3600;
constexpr std::size_t kManyArguments = static_cast<std::size_t>(-1);

// How many arguments each command takes: at least, at most.
const std::map<std::string, std::pair<std::size_t, std::size_t>>& CommandArity()
{
    static const std::map<std::string, std::pair<std::size_t, std::size_t>> arity = {
        {"ls", {0, 1}},    {"stat", {1, 1}},  {"get", {2, 2}}, {"put", {2, 2}},  {"mkdir", {1, 1}},
        {"rmdir", {1, 1}}, {"rm", {1, 1}},    {"mv", {2, 2}},  {"pwd", {0, 0}},
        {"mget", {2, kManyArguments}}, {"mput", {2, kManyArguments}}, {"get-tree", {2, 2}}, {"put-tree", {2, 2}},
    };
    return arity;
}

std::chrono::milliseconds ParseTimeout(const std::string& text)
{
    double seconds = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (error != std::errc() || end != text.data() + text.size() || !(seconds > 0) || seconds > kMaxTimeoutSeconds)
        throw UsageError("--timeout wants a number of seconds above 0, not \"" + text + "\"");
    return std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
}

} // namespace

ProbeOptions ParseProbeArguments(const std::vector<std::string>& arguments)
{
    ProbeOptions options;
    std::size_t i = 0;
    if (!arguments.empty() && arguments[0] == "parse-listing") {
        options.command = "parse-listing";
        for (i = 1; i < arguments.size(); ++i) {
            if (arguments[i] != "--mlsd")
                throw UsageError("parse-listing takes only --mlsd, not \"" + arguments[i] + "\"");
            options.mlsd = true;
        }
        return options;
    }

    for (; i < arguments.size() && arguments[i].size() > 1 && arguments[i][0] == '-'; ++i) {
        const std::string& option = arguments[i];
        if (option == "-v") {
            options.verbose = true;
        } else if (option == "--active") {
            options.active = true;
        } else if (option == "--ascii") {
            options.ascii = true;
        } else if (option == "--netrc") {
            options.netrc = true;
        } else if (option == "--netrc-file") {
            if (++i == arguments.size())
                throw UsageError("--netrc-file wants a file name");
            options.netrc = true;
            options.netrcFile = arguments[i];
        } else if (option == "--timeout") {
            if (++i == arguments.size())
                throw UsageError("--timeout wants a number of seconds");
            options.timeout = ParseTimeout(arguments[i]);
        } else if (option == "--tls") {
            options.security.mode = ConnectionSecurity::RequireTls;
        } else if (option == "--trust-fingerprint") {
            if (++i == arguments.size() || !NormalizeFingerprint(arguments[i]))
                throw UsageError("--trust-fingerprint wants a SHA-256 fingerprint: 64 hex digits, colons optional");
            options.security.trustedFingerprints.push_back(arguments[i]);
            // A fingerprint only means something over TLS; ignoring it would be a silent downgrade.
            options.security.mode = ConnectionSecurity::RequireTls;
        } else {
            throw UsageError("unknown option " + option);
        }
    }
    if (i == arguments.size())
        throw UsageError("no server URL given");
    auto url = ParseFtpUrl(arguments[i]);
    if (!url)
        // Never echo the text: it may hold a password.
        throw UsageError("the server must be given as ftp://user:password@host:port");
    options.url = *url;
    if (++i == arguments.size())
        throw UsageError("no command given");
    options.command = arguments[i];
    auto arity = CommandArity().find(options.command);
    if (arity == CommandArity().end())
        throw UsageError("unknown command " + options.command);
    options.arguments.assign(arguments.begin() + static_cast<std::ptrdiff_t>(i + 1), arguments.end());
    auto [least, most] = arity->second;
    if (options.arguments.size() < least || options.arguments.size() > most)
        throw UsageError("wrong number of arguments for " + options.command);
    return options;
}
