// The tutorial's funnel marks on the game web service: fire and forget.
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialRegistry.h"

#include "frame/IODefines.h"
#include "frame/StartUp.h"
#include "platform/Http.h"

#include <map>

namespace TutorialManager {

namespace {

// Built on the first call and kept for the whole run. Keys and values are views of string
// literals, so a view taken from the map stays valid after the lookup.
const std::map<std::string_view, std::string_view>& webMarks() {
    // Keys must match the step names exactly. Sub-steps have rows of their own: onStep66,
    // onStep66_1 and onStep66_2 give the ids ending in _1, _2 and _3. A step left out of the
    // table, such as onStep03, sends no mark.
    static const std::map<std::string_view, std::string_view> kMarks = {
        {"DemoSystem01", "0kaichangdonghua"}, {"DemoSystem02", "0guanshangdazhan"},
        {"DemoSystem03", "0guochangjvqing"}, {"DemoSystem04", "0xuanzezhenying"},
        {"DemoSystem05", "0chuangjianjuese"}, {"DemoSystem06", "0diyichangzhandou"},
        {"onStep01", "1zjsc01zaochuanchang"}, {"onStep02", "1zjsc02shengchan"}, {"onStep05", "2sz01zhenrong"},
        {"onStep06", "2sz02kongwei"}, {"onStep07", "2sz03shangzhen"}, {"onStep09", "3zy01zhanyi"},
        {"onStep10", "3zy02quyu"}, {"onStep11", "3zy03guanqia"}, {"onStep14", "3zy04fanhuijidi"},
        {"onStep16", "4jd01sc"}, {"onStep17", "4jd02zhongjijiandie"}, {"onStep18", "4jd03queding"},
        {"onStep20", "5zjsc01zaochuanchang"}, {"onStep21", "5zjsc01shengchan"}, {"onStep24", "6sz01zhenrong"},
        {"onStep25", "6sz02kongwei"}, {"onStep26", "6sz03shangzhen"}, {"onStep28", "7zy01zhanyi"},
        {"onStep29", "7zy02quyu"}, {"onStep30", "7zy03guanqia"}, {"onStep33", "7zy06fanhuijidi"},
        {"onStep35", "8zjsj01zhenrong"}, {"onStep36", "8zjsj02zhanjian"}, {"onStep37", "8zjsj03shengjijiemian"},
        {"onStep38", "8zjsj04shengji"}, {"onStep39", "8zjsj05guanbi"}, {"onStep42", "9zy01zhanyi"},
        {"onStep43", "9zy02quyu"}, {"onStep44", "9zy03guanqia"}, {"onStep47", "9zy06fanhuijidi"},
        {"onStep49", "10pj01zhenrong"}, {"onStep50", "10pj02peijianlanwei"}, {"onStep51", "10pj03peijianzhuangbei"},
        {"onStep52", "10pj04peijianshengjiduihua"}, {"onStep53", "11pjsj01peijianlanwei"},
        {"onStep55", "11pjsj03shengji"}, {"onStep56", "11pjsj04guanbi"}, {"onStep58", "12zy01zhanyi"},
        {"onStep59", "12zy02quyu"}, {"onStep60", "12zy03guanqia"}, {"onStep62", "12zy04fanhuijidi"},
        {"onStep64", "13jnsj01zhenrong"}, {"onStep65", "13jnsj02jineng"}, {"onStep66", "13jnsj03shengji_1"},
        {"onStep66_1", "13jnsj03shengji_2"}, {"onStep66_2", "13jnsj03shengji_3"}, {"onStep67", "13jnsj04guanbi_1"},
        {"onStep69", "14zy01zhanyi"}, {"onStep70", "14zy02quyu"}, {"onStep71", "14zy03guanqia"},
        {"onStep74", "14zy04fanhuijidi"}, {"onStep76", "15pjgz01zhenrong"}, {"onStep77", "15pjgz02peijian"},
        {"onStep78", "15pjgz03gaizaojiemian"}, {"onStep79", "15pjgz04gaizao"}, {"onStep80", "16yjdydjs"},
        {"onStep80_1", "16yjdydjs_jidi"}, {"onStep80_2", "16yjdydjs_zhanyi"}, {"onStep80_3", "16yjdydjs_duihua"},
        {"onStep83", "22jjc01fanhuijidi"}, {"onStep85", "22jjc02zhengba"}, {"onStep86", "22jjc03jjc"},
        {"onStep87", "22jjc03tiaozhan"}, {"onStep90", "22jjc01guanbi"}, {"onStep91", "23xl01zhenrong"},
        {"onStep92", "23xl02chuan"}, {"onStep96", "23xl03xunlianjiemian"}, {"onStep97", "23xl04xunlian"},
        {"onStep98", "23xl05baocunshuxing"}, {"onStep99", "23xl06qingchuzhezhao"},
        {"lvl8_onStep03", "17qd01fanhuijidi"}, {"lvl8_onStep04", "17qd02huodong"},
        {"lvl9_onStep03", "18slb01fanhuijidi"}, {"lvl9_onStep05", "18slb02silingbu"},
        {"lvl9_onStep06", "18slb03putongbuji"}, {"lvl9_onStep08", "18slb05silingbu"},
        {"lvl10_onStep03", "19djlb01fanhuijidi"}, {"lvl10_onStep04", "19djlb01huodong"},
        {"lvl10_onStep05", "19djlb02dengjilibao"}, {"lvl10_onStep08", "19dszw01zaochuanchang"},
        {"lvl10_onStep09", "19dszw02shengchan"}, {"lvl10_onStep12", "19dszw03zhenrong"},
        {"lvl10_onStep13", "19dszw04kongwei"}, {"lvl10_onStep14", "19dszw05shangzhen"},
        {"lvl10_onStep16", "19zjgz01zhanjian"}, {"lvl10_onStep17", "19zjgz02gaizaoanniu"},
        {"lvl10_onStep18", "19zjgz03gaizao"}, {"lvl12_onStep03", "20hdbz01fanhuijidi"},
        {"lvl12_onStep05", "20hdbz02zhengba"}, {"lvl12_onStep06", "20hdbz03duihua"},
        {"lvl13_onStep03", "20scyd01fanhuijidi"}, {"lvl13_onStep05", "20scyd02huodong"},
        {"lvl14_onStep03", "21kjzx01fanhuijidi"}, {"lvl14_onStep05", "21kjzx02kejizhongxin"},
        {"lvl14_onStep06", "21kjzx03kejishengji"}, {"lvl18_onStep03", "26jtyd02fhjd"},
        {"lvl18_onStep05", "26jtyd03jt"}, {"lvl19_onStep03", "27ldyd02zhengba"},
        {"lvl19_onStep05", "27ldyd03duobaoqibing"}, {"lvl19_onStep06", "27ldyd04dianjisuipiancao"},
        {"lvl19_onStep07", "27ldyd05dianjiqiangduo"}, {"lvl19_onStep09", "27ldyd06xuanzemubiaoqiangduo"},
        {"lvl19_onStep10", "27ldyd07lingquzhanlipin"}, {"lvl19_onStep12", "27ldyd08hecheng"},
        {"lvl20_onStep02", "24jyfb01guanbijiesuanjiemian"}, {"lvl20_onStep03", "24jyfb02guanbiguanqiajiemian"},
        {"lvl20_onStep04", "24jyfb03jingying"}, {"lvl20_onStep05", "24jyfb04duihua"},
    };
    return kMarks;
}

// Works on its own copy and removes every comma, not just the first: "a,b,c" becomes "abc". A
// comma inside a value would otherwise read as a field border and shift all fields after it.
std::string stripCommas(std::string s) {
    std::erase(s, ',');
    return s;
}

}  // namespace

// An unknown or empty step name gives an empty view, which WebMark takes as nothing to send.
std::string_view webMarkId(std::string_view stepName) {
    auto it = webMarks().find(stepName);
    return it == webMarks().end() ? std::string_view{} : it->second;
}

// Joins the fields by position: uid, region, channel, device model, mark, active, openid. With uid
// 42, region 3, the own channel on a live address, model "A,B", mark 1zjsc01zaochuanchang, active
// 1 and openid x, the result is "42,3,1,AB,1zjsc01zaochuanchang,1,x". The mark is not checked
// here, so an empty one would leave an empty field.
std::string webMarkLog(std::string_view markId) {
    const StartUp::Globals& g = StartUp::globals();
    // Other channels go out as their number; only the own channel is replaced below, by "0" on the
    // test server's address and "1" on any other.
    std::string channel = std::to_string(g.LOGIN_CHANNEL);
    // The own channel tells the test server's funnel apart from the live one.
    if (g.LOGIN_CHANNEL == StartUp::OLNA_SERVER) channel = g.SERVER_ADDRESS == TEST_SERVER_ADDRESS ? "0" : "1";
    std::string log = IODefines::uid();
    // When no record has registered the region, the text is empty but its comma is still written,
    // so the later fields keep their places. The device model below behaves the same way.
    log += ',' + TutorialRegistry::text(TutorialRegistry::names::LoginRegion);
    log += ',' + stripCommas(channel);
    log += ',' + stripCommas(TutorialRegistry::text(TutorialRegistry::names::DeviceModel));
    log += ',' + std::string(markId);
    log += ',' + std::to_string(g.active);
    // The openid goes last, with no comma after it.
    log += ',' + IODefines::values().openid;
    return log;
}

// Turns the step name into its mark id, builds the log line from the current login data and posts
// it. TutorialManager::point calls this after attaching the overlay, and passes the step's key as
// the name unless it is given another mark.
void WebMark(std::string_view stepName) {
    const std::string_view mark = webMarkId(stepName);
    // Stops before the log is built, so a step without a mark makes no request.
    if (mark.empty()) return;
    // The service splits the log at its commas: the text goes as it stands.
    const std::string url = StartUp::webUrl("event") + "?log=" + platform::Http::asIs(webMarkLog(mark));
    // The whole record travels in the address. The reply is dropped, so a failed post is neither
    // reported nor repeated here, and the callback captures nothing that could be gone by the time
    // it runs.
    platform::Http::post(url, {}, "", [](const platform::HttpResponse&) {});
}

}  // namespace TutorialManager
