// Opening a web address. The address goes to the platform's opener as one piece of text: it is
// never put through a shell, so nothing in it is interpreted.
#pragma once

#include <memory>
#include <string>

namespace deepreef {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void Open(const std::string& url) = 0;
};

// Headless runs open nothing; the device keeps the addresses it was asked to open.
class NoUrlOpener final : public UrlOpener {
public:
    void Open(const std::string&) override {}
};

// The system's browser or store, through SDL's opener (which starts no shell).
std::unique_ptr<UrlOpener> MakeSystemUrlOpener();

}  // namespace deepreef
