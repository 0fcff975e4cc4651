// A language of a test's own: a few texts with their stand-ins, installed as the program's
// translator while it lives; any other text stays as it is.
#pragma once

#include <map>
#include <string>

#include "framework/core/Translation.h"

namespace twtest {

class CTestLanguage : public tw::ITranslator {
public:
    explicit CTestLanguage(std::map<std::string, std::string> words) : words_(std::move(words))
    {
        tw::SetTranslator(this);
    }
    ~CTestLanguage() override { tw::SetTranslator(nullptr); }
    CTestLanguage(const CTestLanguage&) = delete;
    CTestLanguage& operator=(const CTestLanguage&) = delete;

    std::string Translate(const std::string& text) const override
    {
        const auto found = words_.find(text);
        return found == words_.end() ? text : found->second;
    }

private:
    std::map<std::string, std::string> words_;
};

}  // namespace twtest
