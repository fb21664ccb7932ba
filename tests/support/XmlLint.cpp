#include "XmlLint.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// The exit status of xmllint with the arguments, its output going to the
// file when one is named; -1 when it cannot be run.
int RunXmlLint(std::vector<std::string> arguments, const std::string& output = "")
{
    arguments.insert(arguments.begin(), "xmllint");
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(&argument[0]);
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!output.empty())
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    const bool started = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (!started || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace

int XmlLintStatus(const std::string& path) { return RunXmlLint({"--noout", path}); }

std::string XmlLintString(const std::string& path, const std::string& expression)
{
    const std::string output = path + ".xpath";
    const int status = RunXmlLint({"--xpath", expression, path}, output);
    std::string printed = TestEnvironment::FileText(output);
    unlink(output.c_str());
    if (status != 0) {
        ADD_FAILURE() << "xmllint --xpath '" << expression << "' " << path << " gave " << status
                      << " (scripts/setup installs xmllint)";
        return "";
    }
    // It ends what it prints with a line feed of its own.
    if (!printed.empty() && printed.back() == '\n')
        printed.pop_back();
    return printed;
}
