#pragma once
// The stand-in's bill-number service: "<channel>/billno" for every channel that registers an
// order before its SDK pays, answering {"code", "content"} with a throwaway order. The packs
// it knows are those of the sample recharge table (ids 1 to 9).

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace standin {

class PayService {
public:
    using Params = std::vector<std::pair<std::string, std::string>>;

    // A scripted answer for one channel path ("htc"), or for an attribution or network path
    // ("attribution:ad/ios/get"): a whole raw body; nothing removes it. Attribution paths answer
    // {"code":0} unless scripted.
    void forceBody(const std::string& channel, std::optional<std::string> body);
    // The reply body for "<channel>/billno" with the request's parameters.
    std::string reply(const std::string& channel, const Params& params);

private:
    std::mutex m_mutex;
    std::map<std::string, std::string> m_forced;
    int m_next = 1000;
};

}  // namespace standin
