// The real program on a pseudo-terminal of its own, for the benchmarks and the tests of what the
// terminal receives: started by forkpty in a folder, with a terminal type and a size, in the
// C.UTF-8 locale. Keys are written to the terminal's master side and everything the program
// writes is read back from it, byte for byte.
//
// sendKey() reads the whole output of a key without a quiet time: it waits until the program has
// read the key's bytes and sleeps in poll(2) again, which is where it waits for its next key, and
// then reads what is left. A key whose handling itself sleeps in poll (a lone Esc, which waits for
// the rest of an escape sequence; the title's frames; a message shown for a while) would end that
// wait too early: for those, readUntilQuiet().
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <utility>

namespace pennywardston::testing {

class PtyProgram {
public:
    using Clock = std::chrono::steady_clock;

    struct Options {
        std::string program;                  // the binary
        std::string folder;                   // its working folder
        std::string terminalType = "xterm-256color";
        int rows = 25;
        int columns = 80;
    };

    explicit PtyProgram(const Options& options);
    ~PtyProgram();
    PtyProgram(const PtyProgram&) = delete;
    PtyProgram& operator=(const PtyProgram&) = delete;

    pid_t pid() const { return pid_; }
    Clock::time_point started() const { return started_; }

    void send(const std::string& bytes);

    struct Burst {
        std::string bytes;
        Clock::time_point lastByte;   // when the last of them was read; when the wait began if none
    };

    // Sends `key` and returns everything the program wrote for it: read until the program has
    // taken all of the key's bytes and waits in poll for more. Throws after `limitMs`.
    Burst sendKey(const std::string& key, int limitMs = 10000);
    // Everything written until the program waits in poll, whatever it has read.
    Burst readUntilWaiting(int limitMs = 10000);
    // Everything the program writes until it has been quiet for `quietMs` (or `limitMs` passed).
    Burst readUntilQuiet(int quietMs, int limitMs = 5000);
    // Reads until the output since the last call holds `text`; the time it appeared.
    Clock::time_point readUntil(const std::string& text, int limitMs = 10000);

    // Bytes the program has read so far, from every file: rchar of /proc/PID/io.
    long long bytesRead() const;
    // Whether the program sleeps in poll(2) or ppoll(2) at this moment.
    bool sleepsInPoll() const;
    // Processor time the program has used so far, in milliseconds.
    double cpuMs() const;

    // Waits for the end, draining the terminal; the exit status and peak memory in KiB.
    std::pair<int, long> wait();

private:
    // Reads what the master holds now, without waiting; false once the terminal has gone.
    bool drain(Burst& into);
    // Everything written until the program, having read `target` bytes in all, waits in poll.
    Burst readUntilWaitingAfter(long long target, int limitMs);
    bool readSome(int timeoutMs, std::string& into);

    int master_ = -1;
    pid_t pid_ = -1;
    bool ended_ = false;
    Clock::time_point started_;
    std::string seen_;
};

}  // namespace pennywardston::testing
