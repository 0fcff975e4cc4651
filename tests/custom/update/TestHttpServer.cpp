#include "tests/custom/update/TestHttpServer.h"

#include <ws2tcpip.h>

namespace updatetest {

TestHttpServer::TestHttpServer()
{
    WSADATA data;
    ::WSAStartup(MAKEWORD(2, 2), &data);
    listener_ = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname reports further down.
    address.sin_port = 0;
    int length = sizeof(address);
    // If any step fails, the socket is closed and no thread is started. Running() then reports
    // false, and the destructor's joins do nothing.
    if (listener_ == INVALID_SOCKET || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(listener_, 8) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (listener_ != INVALID_SOCKET)
            ::closesocket(listener_);
        listener_ = INVALID_SOCKET;
        return;
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
}

TestHttpServer::~TestHttpServer()
{
    // Set first, because silent and trickling replies watch this flag to stop early.
    stopping_ = true;
    if (listener_ != INVALID_SOCKET) {
        ::closesocket(listener_);
        listener_ = INVALID_SOCKET;
    }
    if (thread_.joinable())
        thread_.join();
    // This waits until thread_ has been joined, because Serve appends to clients_ on that thread.
    for (std::thread& client : clients_)
        client.join();
    ::WSACleanup();
}

std::string TestHttpServer::Address(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void TestHttpServer::Set(const std::string& path, Reply reply)
{
    std::lock_guard<std::mutex> guard(lock_);
    replies_[path] = std::move(reply);
}

int TestHttpServer::Requests(const std::string& path) const
{
    std::lock_guard<std::mutex> guard(lock_);
    auto it = requests_.find(path);
    return it == requests_.end() ? 0 : it->second;
}

void TestHttpServer::Serve()
{
    while (!stopping_) {
        // Blocks until a connection arrives or the destructor closes listener_.
        SOCKET client = ::accept(listener_, nullptr, nullptr);
        if (client == INVALID_SOCKET)
            break;
        clients_.emplace_back([this, client] {
            Answer(client);
            ::closesocket(client);
        });
    }
}

void TestHttpServer::Answer(SOCKET client)
{
    std::string request;
    char buffer[1024];
    // Reads only up to the blank line that ends the head, at most about 16 KB. Any request body is
    // ignored. If the client closes early, nothing is sent.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
        int got = ::recv(client, buffer, sizeof(buffer), 0);
        if (got <= 0)
            return;
        request.append(buffer, static_cast<std::size_t>(got));
    }
    const auto start = request.find(' ');
    const auto end = request.find(' ', start + 1);
    // The path is the text between the first two spaces: "GET /a HTTP/1.1" gives "/a". With no
    // space at all, the path is "". With no second space, the path runs to the end of the request.
    const std::string path = start == std::string::npos ? "" : request.substr(start + 1, end - start - 1);
    Reply reply;
    {
        std::lock_guard<std::mutex> guard(lock_);
        // Every request is counted, including unknown paths and silent replies.
        ++requests_[path];
        auto it = replies_.find(path);
        if (it != replies_.end())
            reply = it->second;
        else
            reply = Reply{404, "<html><body><h1>404 Not Found</h1></body></html>"};
    }
    // Holds the connection open without a byte until the server is destroyed.
    if (reply.silent) {
        while (!stopping_)
            ::Sleep(20);
        return;
    }
    // Only 200 and 302 get their own reason phrase. Every other status is labelled " Not Found".
    const char* reason = reply.status == 200 ? " OK" : reply.status == 302 ? " Found" : " Not Found";
    const std::string location = reply.location.empty() ? "" : "Location: " + reply.location + "\r\n";
    // Content-Length always gives the full body size, even when the body is trickled.
    const std::string head = "HTTP/1.0 " + std::to_string(reply.status) + reason +
                             "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(reply.body.size()) +
                             "\r\n" + location + "Cache-Control: no-cache\r\nConnection: close\r\n\r\n";
    ::send(client, head.data(), static_cast<int>(head.size()), 0);
    // With a delay of 100 and chunkBytes of 64, a 200-byte body goes out as 64, 64, 64 and 8
    // bytes, with a 100 ms pause after each. With no delay, it goes out in one send.
    const std::size_t chunk = reply.chunkDelayMs > 0 ? reply.chunkBytes : reply.body.size();
    for (std::size_t at = 0; at < reply.body.size() && !stopping_; at += chunk) {
        const std::size_t n = std::min(chunk, reply.body.size() - at);
        if (::send(client, reply.body.data() + at, static_cast<int>(n), 0) <= 0)
            return;
        if (reply.chunkDelayMs > 0)
            ::Sleep(static_cast<DWORD>(reply.chunkDelayMs));
    }
}

}  // namespace updatetest
