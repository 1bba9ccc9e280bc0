// ferrix-probe run as a program against the real servers: exit codes, output, and what the
// server's disk and the local disk then hold.

#include "ftp/support/ChildProcess.h"
#include "ftp/support/RogueServer.h"
#include "ftp/support/ServerTest.h"

#include <gmock/gmock.h>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

CommandResult Probe(std::vector<std::string> arguments, const std::string& input = {})
{
    arguments.insert(arguments.begin(), FERRIX_PROBE_PATH);
    return RunCommand(arguments, input, std::chrono::seconds(30));
}

std::string UrlOf(const std::string& user, const std::string& password, std::uint16_t port)
{
    return "ftp://" + user + ":" + password + "@127.0.0.1:" + std::to_string(port);
}

std::string LocalText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

} // namespace

class ProbeTest : public ServerTest {
protected:
    std::string Url() { return UrlOf(Server().User(), Server().Password(), Server().Port()); }
    // Runs the probe on this test's server, in its mode, with a short time-out.
    CommandResult Run(const std::vector<std::string>& command)
    {
        std::vector<std::string> arguments = {"--timeout", "5"};
        if (!GetParam().passive)
            arguments.push_back("--active");
        arguments.push_back(Url());
        arguments.insert(arguments.end(), command.begin(), command.end());
        return Probe(arguments);
    }
    TempDir m_local;
};

TEST_P(ProbeTest, ListsOneEntryPerLine)
{
    Server().WriteFile(Local("listed/five.txt"), "12345");
    Server().MakeDir(Local("listed/sub folder"));
    CommandResult result = Run({"ls", Remote("listed")});
    ASSERT_EQ(result.exitCode, kDone) << result.err;
    auto lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 2u) << result.out;
    std::sort(lines.begin(), lines.end());
    EXPECT_THAT(lines[0], StartsWith("- 5 "));
    EXPECT_THAT(lines[0], testing::EndsWith("Z five.txt"));
    EXPECT_THAT(lines[1], StartsWith("d "));
    EXPECT_THAT(lines[1], testing::EndsWith(" sub folder"));
    EXPECT_THAT(lines[0], testing::MatchesRegex("- 5 [0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z five\\.txt"));
}

TEST_P(ProbeTest, ListsEmptyDirectoryAsNothing)
{
    Server().MakeDir(Local("empty"));
    CommandResult result = Run({"ls", Remote("empty")});
    EXPECT_EQ(result.exitCode, kDone) << result.err;
    EXPECT_EQ(result.out, "");
}

TEST_P(ProbeTest, FailsToListMissingDirectory)
{
    CommandResult result = Run({"ls", Remote("missing")});
    EXPECT_EQ(result.exitCode, kFailed);
    EXPECT_EQ(result.out, "");
    EXPECT_THAT(result.err, HasSubstr("missing"));
}

TEST_P(ProbeTest, StatsOneFile)
{
    Server().WriteFile(Local("stat me.txt"), "abc");
    Server().WriteFile(Local("stat me.txt.old"), "abcdef");
    CommandResult result = Run({"stat", Remote("stat me.txt")});
    ASSERT_EQ(result.exitCode, kDone) << result.err;
    EXPECT_THAT(Lines(result.out), testing::ElementsAre(testing::AllOf(StartsWith("- 3 "), testing::EndsWith(" stat me.txt"))));
}

TEST_P(ProbeTest, FailsToStatMissingFile)
{
    CommandResult result = Run({"stat", Remote("absent.txt")});
    EXPECT_EQ(result.exitCode, kFailed);
    EXPECT_EQ(result.out, "");
    EXPECT_THAT(result.err, HasSubstr("absent.txt"));
}

TEST_P(ProbeTest, DownloadsFile)
{
    Server().WriteFile(Local("get.bin"), std::string("binary\0\r\ndata", 13));
    std::filesystem::path target = m_local.Path() / "got.bin";
    CommandResult result = Run({"get", Remote("get.bin"), target.string()});
    ASSERT_EQ(result.exitCode, kDone) << result.err;
    EXPECT_EQ(LocalText(target), std::string("binary\0\r\ndata", 13));
}

TEST_P(ProbeTest, LeavesNoFileWhenDownloadFails)
{
    std::filesystem::path target = m_local.Path() / "never.bin";
    CommandResult result = Run({"get", Remote("missing.bin"), target.string()});
    EXPECT_EQ(result.exitCode, kFailed);
    EXPECT_THAT(result.err, HasSubstr("12003"));
    EXPECT_TRUE(std::filesystem::is_empty(m_local.Path()));
}

TEST_P(ProbeTest, UploadsFile)
{
    std::filesystem::path source = m_local.WriteFile("source.txt", "uploaded\n");
    CommandResult result = Run({"put", source.string(), Remote("put.txt")});
    ASSERT_EQ(result.exitCode, kDone) << result.err;
    EXPECT_EQ(Server().ReadFile(Local("put.txt")), "uploaded\n");
}

TEST_P(ProbeTest, ManagesDirectoriesAndFiles)
{
    Server().WriteFile(Local("rm.txt"), "x");
    Server().WriteFile(Local("mv.txt"), "moved");
    Server().MakeDir(Local("rmdir"));
    EXPECT_EQ(Run({"mkdir", Remote("new dir")}).exitCode, kDone);
    EXPECT_EQ(Run({"rm", Remote("rm.txt")}).exitCode, kDone);
    EXPECT_EQ(Run({"rmdir", Remote("rmdir")}).exitCode, kDone);
    EXPECT_EQ(Run({"mv", Remote("mv.txt"), Remote("moved.txt")}).exitCode, kDone);
    EXPECT_TRUE(std::filesystem::is_directory(Server().Root() / Local("new dir")));
    EXPECT_FALSE(Server().Exists(Local("rm.txt")));
    EXPECT_FALSE(Server().Exists(Local("rmdir")));
    EXPECT_EQ(Server().ReadFile(Local("moved.txt")), "moved");
}

TEST_P(ProbeTest, ReportsFailedOperationWithLibraryCode)
{
    CommandResult result = Run({"rm", Remote("not-there.txt")});
    EXPECT_EQ(result.exitCode, kFailed);
    EXPECT_THAT(result.err, testing::MatchesRegex(".*error 12[0-9]{3}.*\n"));
}

TEST_P(ProbeTest, PrintsWorkingDirectory)
{
    CommandResult result = Run({"pwd"});
    ASSERT_EQ(result.exitCode, kDone) << result.err;
    EXPECT_EQ(result.out, "/\n");
}

TEST_P(ProbeTest, RefusesWrongPasswordWithoutShowingIt)
{
    CommandResult result = Probe({"--timeout", "5", UrlOf(Server().User(), "Bad-Pass-31", Server().Port()), "pwd"});
    EXPECT_EQ(result.exitCode, kFailed);
    EXPECT_THAT(result.err, HasSubstr("12014"));
    EXPECT_THAT(result.err, Not(HasSubstr("Bad-Pass-31")));
}

TEST_P(ProbeTest, DecodesPercentEscapesInUserAndPassword)
{
    const std::string& user = Server().User();
    const std::string& password = Server().Password();
    char escaped[4];
    std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(user[0]));
    std::string encodedUser = escaped + user.substr(1);
    std::snprintf(escaped, sizeof escaped, "%%%02x", static_cast<unsigned char>(password.back()));
    std::string encodedPassword = password.substr(0, password.size() - 1) + escaped;
    CommandResult result = Probe({"--timeout", "5", UrlOf(encodedUser, encodedPassword, Server().Port()), "pwd"});
    EXPECT_EQ(result.exitCode, kDone) << result.err;
}

TEST_P(ProbeTest, PrintsStatusNotificationsWithoutPassword)
{
    CommandResult result = Probe({"-v", "--timeout", "5", Url(), "pwd"});
    ASSERT_EQ(result.exitCode, kDone) << result.err;
    EXPECT_THAT(result.err, HasSubstr("status 10 RESOLVING_NAME 127.0.0.1\n"));
    EXPECT_THAT(result.err, HasSubstr("status 21 CONNECTED_TO_SERVER"));
    EXPECT_THAT(result.err, Not(HasSubstr(Server().Password())));
    EXPECT_EQ(result.out, "/\n");
}

TEST_P(ProbeTest, ConvertsLineEndsWithAscii)
{
    Server().WriteFile(Local("lines.txt"), "a\nb\n");
    std::filesystem::path target = m_local.Path() / "lines.txt";
    std::vector<std::string> arguments = {"--ascii", "--timeout", "5", Url(), "get", Remote("lines.txt"), target.string()};
    CommandResult result = Probe(arguments);
    ASSERT_EQ(result.exitCode, kDone) << result.err;
    EXPECT_EQ(LocalText(target), "a\nb\n");
}

INSTANTIATE_TEST_SUITE_P(Servers, ProbeTest, testing::ValuesIn(AllServerModes()), ServerModeName);

TEST(ProbeDownload, LeavesNoFileWhenTransferEndsEarly)
{
    RogueServer rogue("drop-mid-transfer");
    TempDir local;
    CommandResult result = Probe({"--timeout", "2", UrlOf(RogueServer::kUser, RogueServer::kPassword, rogue.Port()),
                                  "get", "/file.bin", (local.Path() / "file.bin").string()});
    EXPECT_EQ(result.exitCode, kFailed);
    EXPECT_TRUE(std::filesystem::is_empty(local.Path()));
}

TEST(ProbeDownload, LeavesNoFileWhenServerReportsFailureAfterData)
{
    RogueServer rogue("426-after-data");
    TempDir local;
    CommandResult result = Probe({"--timeout", "2", UrlOf(RogueServer::kUser, RogueServer::kPassword, rogue.Port()),
                                  "get", "/file.bin", (local.Path() / "file.bin").string()});
    EXPECT_EQ(result.exitCode, kFailed);
    EXPECT_THAT(result.err, HasSubstr("426"));
    EXPECT_TRUE(std::filesystem::is_empty(local.Path()));
}

TEST(ProbeUsage, ExplainsUsageForBadCommandLines)
{
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"ftp://u:p@127.0.0.1:21"},
        {"ftp://u:p@127.0.0.1:21", "frobnicate"},
        {"ftp://u:p@127.0.0.1:21", "get", "only-one"},
        {"ftp://u:p@127.0.0.1:21", "pwd", "extra"},
        {"http://u:p@127.0.0.1/", "pwd"},
        {"ftp://u:p@127.0.0.1:99999", "pwd"},
        {"ftp://u:%zz@127.0.0.1:21", "pwd"},
        {"--timeout", "soon", "ftp://u:p@127.0.0.1:21", "pwd"},
        {"--bogus", "ftp://u:p@127.0.0.1:21", "pwd"},
        {"parse-listing", "--unix"},
    };
    for (const auto& arguments : bad) {
        CommandResult result = Probe(arguments);
        std::string shown;
        for (const auto& a : arguments)
            shown += a + " ";
        EXPECT_EQ(result.exitCode, kUsage) << shown;
        EXPECT_THAT(result.err, HasSubstr("usage: ferrix-probe")) << shown;
    }
}

TEST(ProbeUsage, NeverEchoesPasswordOfMalformedUrl)
{
    CommandResult result = Probe({"ftp://user:Hush-Hush-5@127.0.0.1:notaport", "pwd"});
    EXPECT_EQ(result.exitCode, kUsage);
    EXPECT_THAT(result.err, Not(HasSubstr("Hush-Hush-5")));
}

TEST(ProbeParseListing, PrintsOneJsonObjectPerUnixLine)
{
    CommandResult result = Probe({"parse-listing"}, "total 8\r\n"
                                                    "-rw-r--r--   1 0 0 1234 Jan 02  2023 report.txt\r\n"
                                                    "drwxr-xr-x   2 0 0 4096 Jan 02  2023 docs\r\n");
    ASSERT_EQ(result.exitCode, kDone) << result.err;
    auto lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 2u) << result.out;
    EXPECT_THAT(lines[0], HasSubstr("\"name\":\"report.txt\""));
    EXPECT_THAT(lines[0], HasSubstr("\"size\":1234"));
    EXPECT_THAT(lines[0], HasSubstr("\"time\":\"2023-01-02T00:00:00Z\""));
    EXPECT_THAT(lines[1], HasSubstr("\"name\":\"docs\""));
    EXPECT_THAT(lines[1], HasSubstr("\"dir\":true"));
}

TEST(ProbeParseListing, ReportsTheLinesItCouldNotReadOnStandardError)
{
    CommandResult result = Probe({"parse-listing"}, "total 8\r\n"
                                                    "-rw-r--r--   1 0 0 1234 Jan 02  2023 report.txt\r\n"
                                                    "strange   line\x07 from a server\r\n"
                                                    "CII-MANUAL.TEX;1  213/216  29-JAN-1996 03:33:12  [ANON]  (RWED,,,)\r\n"
                                                    "another   strange   line\r\n");
    ASSERT_EQ(result.exitCode, kDone) << result.err;
    auto lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 2u) << result.out;
    EXPECT_THAT(lines[1], HasSubstr("\"name\":\"CII-MANUAL.TEX;1\""));
    EXPECT_THAT(lines[1], HasSubstr("\"size\":109056"));
    auto errors = Lines(result.err);
    ASSERT_EQ(errors.size(), 3u) << result.err;
    EXPECT_EQ(errors[0], "ferrix-probe: line 3 not read: strange   line\\x07 from a server");
    EXPECT_EQ(errors[1], "ferrix-probe: line 5 not read: another   strange   line");
    EXPECT_EQ(errors[2], "ferrix-probe: 2 lines of the listing could not be read; the first: "
                         "\"strange   line\\x07 from a server\"");
}

TEST(ProbeParseListing, ReadsMlsdLinesWhenAsked)
{
    CommandResult result = Probe({"parse-listing", "--mlsd"}, "type=file;size=42;modify=20240315101112; data.csv\r\n"
                                                              "type=cdir;modify=20240315101112; .\r\n");
    ASSERT_EQ(result.exitCode, kDone) << result.err;
    auto lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 1u) << result.out;
    EXPECT_THAT(lines[0], HasSubstr("\"name\":\"data.csv\""));
    EXPECT_THAT(lines[0], HasSubstr("\"size\":42"));
    EXPECT_THAT(lines[0], HasSubstr("\"time\":\"2024-03-15T10:11:12Z\""));
}

namespace {

std::string RogueUrl(const RogueServer& rogue, const std::string& path = {})
{
    return UrlOf(RogueServer::kUser, RogueServer::kPassword, rogue.Port()) + path;
}

// The probe's command line as `ps` shows it: /proc/PID/cmdline, arguments joined by blanks.
std::string CommandLineOf(pid_t pid)
{
    std::string text = LocalText("/proc/" + std::to_string(pid) + "/cmdline");
    std::replace(text.begin(), text.end(), '\0', ' ');
    return text;
}

// Waits (without a tight deadline) until `done` holds; false if it never does.
template <typename F>
bool Eventually(F&& done)
{
    for (int i = 0; i < 200; ++i) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

} // namespace

// Whatever breaks a listing, ls says so and fails: an empty output with status 0 is kept for
// a listing that arrived and held nothing.
TEST(ProbeListing, FailsWithReasonWhenListingFails)
{
    const std::vector<std::pair<std::string, std::string>> failures = {
        {"list-421-mid", "421"},
        {"list-data-refused", "error 12029"},
        {"list-450", "450"},
        {"list-451-after-data", "451"},
    };
    for (const auto& [scenario, reason] : failures) {
        SCOPED_TRACE(scenario);
        RogueServer rogue(scenario);
        CommandResult result = Probe({"--timeout", "5", RogueUrl(rogue), "ls"});
        EXPECT_EQ(result.exitCode, kFailed);
        EXPECT_EQ(result.out, "");
        EXPECT_THAT(result.err, HasSubstr("ls . failed: error "));
        EXPECT_THAT(result.err, HasSubstr(reason));
    }
    RogueServer empty("list-no-files-found");
    CommandResult result = Probe({"--timeout", "5", RogueUrl(empty), "ls"});
    EXPECT_EQ(result.exitCode, kDone) << result.err;
    EXPECT_EQ(result.out, "");
}

// Escape sequences from a server reach the terminal as text, never as commands to it.
TEST(ProbeOutput, EscapesControlCharactersOfServerText)
{
    RogueServer refusing("escape-530");
    CommandResult refused = Probe({"--timeout", "5", RogueUrl(refusing), "pwd"});
    EXPECT_EQ(refused.exitCode, kFailed);
    EXPECT_THAT(refused.err, HasSubstr("530 \\x1B]0;owned\\x07\\x1B[2J\\x1BcLogin incorrect."));
    EXPECT_EQ(refused.err.find('\x1b'), std::string::npos);
    EXPECT_EQ(refused.err.find('\x07'), std::string::npos);

    RogueServer naming("escape-names");
    CommandResult listed = Probe({"--timeout", "5", RogueUrl(naming), "ls"});
    ASSERT_EQ(listed.exitCode, kDone) << listed.err;
    EXPECT_THAT(listed.out, HasSubstr(" csi\\xC2\\x9B2Jname\n"));
    EXPECT_THAT(listed.out, HasSubstr(" latin\\xE9\n"));
    EXPECT_THAT(listed.out, HasSubstr(" plain\n"));
    EXPECT_EQ(listed.out.find("\xc2\x9b"), std::string::npos);
}

// The password need not stand on the command line: a login file or the environment gives it,
// and what the server receives is that password.
TEST(ProbeLogin, TakesPasswordFromLoginFileOrEnvironment)
{
    TempDir home;
    const std::filesystem::path netrc = home.WriteFile("netrc", "machine other.example login x password wrong\n"
                                                                "machine 127.0.0.1 login rogue password \"from file\"\n"
                                                                "default login anyone password fallback\n");
    std::filesystem::permissions(netrc, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    {
        RogueServer rogue("normal");
        const std::string url = "ftp://127.0.0.1:" + std::to_string(rogue.Port());
        CommandResult result = Probe({"--timeout", "5", "--netrc-file", netrc.string(), url, "pwd"});
        EXPECT_EQ(result.exitCode, kDone) << result.err;
        EXPECT_THAT(rogue.LogLines(), testing::IsSupersetOf({"1 USER rogue", "1 PASS from file"}));
    }
    {
        RogueServer rogue("normal");
        ::setenv("FERRIX_PASSWORD", "from-environment", 1);
        CommandResult result =
            Probe({"--timeout", "5", "ftp://rogue@127.0.0.1:" + std::to_string(rogue.Port()), "pwd"});
        ::unsetenv("FERRIX_PASSWORD");
        EXPECT_EQ(result.exitCode, kDone) << result.err;
        EXPECT_THAT(rogue.LogLines(), testing::Contains("1 PASS from-environment"));
    }
    // A login file others may read holds no secret: refused before anything is sent.
    std::filesystem::permissions(netrc, std::filesystem::perms::group_read | std::filesystem::perms::others_read,
                                 std::filesystem::perm_options::add);
    RogueServer rogue("normal");
    CommandResult refused = Probe({"--timeout", "5", "--netrc-file", netrc.string(),
                                   "ftp://127.0.0.1:" + std::to_string(rogue.Port()), "pwd"});
    EXPECT_EQ(refused.exitCode, kFailed);
    EXPECT_THAT(refused.err, HasSubstr("chmod 600"));
    EXPECT_EQ(rogue.CountCommands("CONNECT"), 0);
}

// While the probe waits on a server, `ps` shows no password and a crash would leave no core.
TEST(ProbeSecrets, HidesUrlPasswordAndWritesNoCore)
{
    RogueServer rogue("stall-reply");   // never answers CWD
    TempDir work;
    const std::string secret = "Visible-Secret-9";
    ChildProcess probe({FERRIX_PROBE_PATH, "--timeout", "30",
                        UrlOf(RogueServer::kUser, secret, rogue.Port()) + "/pub", "pwd"},
                       work.Path() / "stderr.txt", true);
    ASSERT_TRUE(Eventually([&] { return rogue.CountCommands("CWD") > 0; }));
    const std::string commandLine = CommandLineOf(probe.Pid());
    EXPECT_THAT(commandLine, HasSubstr("ftp://rogue:" + std::string(secret.size(), '*') + "@127.0.0.1"));
    EXPECT_THAT(commandLine, Not(HasSubstr(secret)));
    EXPECT_THAT(LocalText("/proc/" + std::to_string(probe.Pid()) + "/limits"),
                testing::ContainsRegex("Max core file size +0 +0 "));
}

// A download stopped from outside leaves neither the file nor its hidden partial file.
TEST(ProbeDownload, RemovesPartialFileWhenStoppedBySignal)
{
    RogueServer rogue("stall-data");   // 150, then no data
    TempDir local;
    TempDir work;
    ChildProcess probe({FERRIX_PROBE_PATH, "--timeout", "30", RogueUrl(rogue), "get", "/file.bin",
                        (local.Path() / "file.bin").string()},
                       work.Path() / "stderr.txt", true);
    ASSERT_TRUE(Eventually([&] { return rogue.CountCommands("RETR") > 0; }));
    EXPECT_FALSE(std::filesystem::is_empty(local.Path()));   // the partial file is there
    probe.Stop();
    EXPECT_TRUE(std::filesystem::is_empty(local.Path()));
}

namespace {

// What the probe wrote on its terminal, after answering its password prompt with `answer`
// once the prompt has appeared; exit status in `exitCode`.
std::string RunOnTerminal(const std::vector<std::string>& arguments, const std::string& answer, int& exitCode)
{
    int terminal = -1;
    const pid_t pid = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    if (pid == 0) {
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    std::string seen;
    bool answered = false;
    char buffer[256];
    for (;;) {
        pollfd ready{terminal, POLLIN, 0};
        if (::poll(&ready, 1, 30000) <= 0) {
            ::kill(pid, SIGKILL);   // it would have ended long before; the test fails on what it saw
            break;
        }
        const ssize_t got = ::read(terminal, buffer, sizeof buffer);
        if (got <= 0)
            break;   // the probe has ended and closed the terminal
        seen.append(buffer, static_cast<std::size_t>(got));
        if (!answered && seen.find("Password for") != std::string::npos && seen.back() == ' ') {
            answered = true;
            const std::string line = answer + "\n";
            EXPECT_EQ(::write(terminal, line.data(), line.size()), static_cast<ssize_t>(line.size()));
        }
    }
    ::close(terminal);
    int status = 0;
    ::waitpid(pid, &status, 0);
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return seen;
}

} // namespace

// With no password given anywhere and a terminal on standard input, the probe asks for one
// and does not show what is typed.
TEST(ProbeLogin, AsksForPasswordOnATerminal)
{
    RogueServer rogue("normal");
    int exitCode = -1;
    const std::string shown = RunOnTerminal(
        {FERRIX_PROBE_PATH, "--timeout", "5", "ftp://rogue@127.0.0.1:" + std::to_string(rogue.Port()), "pwd"},
        "typed-secret", exitCode);
    EXPECT_EQ(exitCode, kDone) << shown;
    EXPECT_THAT(shown, HasSubstr("Password for rogue@127.0.0.1: "));
    EXPECT_THAT(shown, Not(HasSubstr("typed-secret")));
    EXPECT_THAT(rogue.LogLines(), testing::Contains("1 PASS typed-secret"));
}
