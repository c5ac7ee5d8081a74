#include "timedevents/YYActivitySystem.h"

#include "frame/Config_LocaleText.h"
#include "frame/TimeText.h"
#include "harbour/BaseUI.h"
#include "player/PlayerOptData.h"

#include <map>
#include <memory>

namespace YYActivitySystem {

namespace {

std::map<int, bool>& flags() {
    static std::map<int, bool> f;
    return f;
}

class OpenFlag : public ModelManager::Model {
public:
    explicit OpenFlag(int index) : m_index(index) {}
    bool isOnline() const override { return isOpen(m_index); }
    void online(bool on) override { set(on); }
    void offline(bool on) override { set(on); }

private:
    void set(bool on) {
        flags()[m_index] = on;
        BaseUI::ShowYYActiveCanShow();
    }
    int m_index;
};

// The calendar of a moment on the device.
std::tm deviceTime(long long t) { return GlobalSystem::serverWallTime(t + GlobalSystem::deviceOffset(t), 0); }

}  // namespace

void registerOpenFlag(int index) {
    flags()[index] = false;
    ModelManager::registerModel(index, std::make_shared<OpenFlag>(index));
}

bool isOpen(int index) {
    auto it = flags().find(index);
    return it != flags().end() && it->second;
}

bool getTanbaoIsOpenFlag() { return isOpen(TANBAO); }
bool getBaoxiangDHIsOpenFlag() { return isOpen(BAOXIANGDH); }
bool getZhuanpanIsOpenFlag() { return isOpen(ZHUANPAN); }
bool getDenglufanpaiIsOpenFlag() { return isOpen(DENGLUFANPAI); }
bool getXianshizhanjianIsOpenFlag() { return isOpen(XIANSHIZHANJIAN); }

bool getLimitCaptainIsOpenFlag() {
    if (!isOpen(LIMIT_CAPTAIN)) return false;
    const auto record = ModelManager::getModelDataByID(LIMIT_CAPTAIN);
    if (!record) return false;
    const long long opened = PlayerOptData::getserverstarttime();
    const std::tm wall = GlobalSystem::serverWallTime(opened, GlobalSystem::serverZone());
    const long long dayEnd = opened - (wall.tm_hour * 3600 + wall.tm_min * 60 + wall.tm_sec) + 86399;
    return record->serverStart - dayEnd >= LIMIT_CAPTAIN_DELAY;
}

TimeLeft timeLeft(int index) {
    TimeLeft t;
    const auto record = ModelManager::getModelDataByID(index);
    if (!record) return t;
    long long left = record->endTime - PlayerOptData::getServerTime();
    if (left <= 0) return t;
    t.days = left / 86400;
    left %= 86400;
    t.hours = left / 3600;
    t.minutes = left % 3600 / 60;
    t.seconds = left % 60;
    return t;
}

std::string getActivityDateString(const ModelManager::ActivityRecord& record) {
    using Config_LocaleText::lang;
    const std::tm start = deviceTime(record.serverStart);
    const std::tm end = deviceTime(record.serverEnd);
    const std::string month = lang("panel_seven_day_comment_1"), day = lang("panel_seven_day_comment_2");
    return std::to_string(start.tm_mon + 1) + month + std::to_string(start.tm_mday) + day + " ~ " +
           std::to_string(end.tm_mon + 1) + month + std::to_string(end.tm_mday) + day +
           lang("panel_reward_txt_comment_oil_2_4", end.tm_hour + 1);
}

std::vector<std::string> splitPara(const std::string& para) {
    std::string text;
    for (char c : para)
        if (c != '\n' && c != '\r') text += c;
    std::vector<std::string> out;
    if (text.empty()) return out;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = text.find('|', start);
        out.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return out;
}

}  // namespace YYActivitySystem
