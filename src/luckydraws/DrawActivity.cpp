/*
 * Looks an activity up by index in ModelManager and turns what it finds into a flag, a countdown
 * or text. Two lookups are involved: isOnline asks the model that registerSwitch puts in, while
 * the other readers take the activity's data record. A missing record gives a default value, not
 * an error.
 */
#include "luckydraws/DrawActivity.h"

#include "frame/Config_LocaleText.h"
#include "frame/ModelManager.h"
#include "platform/Clock.h"
#include "player/PlayerOptData.h"

#include <ctime>
#include <map>
#include <memory>

using Config_LocaleText::lang;

namespace {

class Switch : public ModelManager::Model {
public:
    bool isOnline() const override { return m_on; }
    void online(bool) override { set(true); }
    void offline(bool) override { set(false); }

private:
    void set(bool on) {
        // Set before the strip is laid out again, so that isOnline already gives the new state
        // during that call.
        m_on = on;
        BaseUI::ShowYYActiveCanShow();
    }
    bool m_on = false;
};

// Adds the offset valid at that moment and splits the sum with gmtime_r, which applies no zone of
// its own; localtime_r would shift it twice.
std::tm localOf(long long t) {
    const long long local = t + platform::clock().utcOffsetSeconds(t);
    const std::time_t tt = static_cast<std::time_t>(local);
    std::tm out{};
    gmtime_r(&tt, &out);
    return out;
}

}  // namespace

namespace DrawActivity {

void registerSwitch(int index) { ModelManager::registerModel(index, std::make_shared<Switch>()); }

bool isOnline(int index) {
    auto model = ModelManager::getModelByID(index);
    return model && model->isOnline();
}

BaseUI::TimeLeft timeLeft(int index) {
    BaseUI::TimeLeft t;
    auto rec = ModelManager::getModelDataByID(index);
    if (!rec) return t;
    long long left = rec->endTime - PlayerOptData::getServerTime();
    if (left <= 0) return t;
    // 93784 seconds give 1 day, 2 hours, 3 minutes and 4 seconds.
    t.days = left / 86400;
    t.hours = left % 86400 / 3600;
    t.minutes = left % 3600 / 60;
    t.seconds = left % 60;
    return t;
}

std::string dateString(int index) {
    auto rec = ModelManager::getModelDataByID(index);
    if (!rec) return {};
    const std::tm a = localOf(rec->serverStart);
    const std::tm b = localOf(rec->serverEnd);
    const std::string m1 = lang("panel_seven_day_comment_1"), d1 = lang("panel_seven_day_comment_2");
    // tm_mon counts from 0, hence the plus one. An end at 21:59 reads as hour 22, one at 23:59 as
    // 24.
    return std::to_string(a.tm_mon + 1) + m1 + std::to_string(a.tm_mday) + d1 + " ~ " + std::to_string(b.tm_mon + 1) +
           m1 + std::to_string(b.tm_mday) + d1 + lang("panel_reward_txt_comment_oil_2_4", b.tm_hour + 1);
}

std::vector<std::string> params(int index) {
    std::vector<std::string> out;
    auto rec = ModelManager::getModelDataByID(index);
    if (!rec) return out;
    std::string text;
    for (char c : rec->para)
        if (c != '\n' && c != '\r') text += c;
    // Without this return the loop would yield one empty field. Otherwise empty fields are kept,
    // so positions hold: "5||7" gives "5", "" and "7".
    if (text.empty()) return out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t bar = text.find('|', from);
        out.push_back(text.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
        if (bar == std::string::npos) break;
        from = bar + 1;
    }
    return out;
}

std::string timeLeftText(int index) {
    const BaseUI::TimeLeft t = timeLeft(index);
    return std::to_string(t.days) + lang("panel_luckgirl_txt_comment_19") + std::to_string(t.hours) +
           lang("panel_luckgirl_txt_comment_20") + std::to_string(t.minutes) + lang("panel_luckgirl_txt_comment_21") +
           std::to_string(t.seconds) + lang("panel_luckgirl_txt_comment_22");
}

}  // namespace DrawActivity
