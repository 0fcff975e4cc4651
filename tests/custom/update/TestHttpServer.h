// A small HTTP/1.0 server on 127.0.0.1 for the update check's tests: each path answers
// with a status, a body and, if wanted, a slow trickle of the body, a redirect, or nothing
// at all. Each connection is served on a thread of its own.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace updatetest {

class TestHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        int chunkDelayMs = 0;  // > 0: the body goes out chunkBytes at a time
        std::size_t chunkBytes = 64;
        std::string location;  // sent as Location (with a status of 302, say)
        bool silent = false;   // reads the request and never answers
    };

    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    bool Running() const { return listener_ != INVALID_SOCKET; }
    // "http://127.0.0.1:<port>" followed by path.
    std::string Address(const std::string& path) const;
    void Set(const std::string& path, Reply reply);
    int Requests(const std::string& path) const;

private:
    void Serve();
    void Answer(SOCKET client);

    SOCKET listener_ = INVALID_SOCKET;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex lock_;
    std::map<std::string, Reply> replies_;
    std::map<std::string, int> requests_;
    std::thread thread_;
    std::vector<std::thread> clients_;
};

}  // namespace updatetest
