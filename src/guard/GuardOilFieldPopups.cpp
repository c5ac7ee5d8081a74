#include "guard/GuardOilFieldPopups.h"

#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"
#include "guard/GuardOilFieldPanel.h"
#include "guard/GuardOptData.h"
#include "guard/GuardRequests.h"
#include "ships/ShipViews.h"

#include <cmath>
#include <string>

using Config_LocaleText::lang;
using ShipViews::setText;

namespace {
constexpr engine::Color3B kOrange{255, 167, 54};

// A typed stage: the nearest whole number, halves upward; a text that is no number gives 0.
int typedStage(const std::string& text) {
    const double v = Convert::asNumber(text).value_or(0);
    const double r = std::floor(v + 0.5);
    return r > 2147483647.0 || r < -2147483648.0 ? 0 : static_cast<int>(r);
}
}  // namespace

GuardSkipPanel::GuardSkipPanel() : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3, {"alert_retired/alert_retired"}) {
    setText(need("title"), lang("panel_oilfiled_txt_btn_9"));
    setText(need("txtStart"), lang("panel_oilfiled_skip_1"));
    setText(need("txtEnd"), lang("panel_oilfiled_skip_2"));
    setText(need("newLine"), lang("panel_oilfiled_skip_3"));
    engine::Node* confirm = need("confirmBt");
    engine::Node* cancel = need("cancelBt");
    toolkit::setCaption(confirm, lang("panel_guild_confirm"));
    toolkit::setCaption(cancel, lang("panel_guild_cancel"));
    onClicked(toolkit::findWidget<engine::Button>(confirm, "btn_red"), [this] { onConfirm(); });
    onClicked(toolkit::findWidget<engine::Button>(cancel, "btn_blue"), [this] { closePanel(); });
    onClicked(need<engine::Button>("closeBt"), [this] { closePanel(); });
    if (engine::Node* holder = need("txtBt")) {
        const engine::Size size = holder->contentSize();
        m_box = engine::EditBox::create(size);
        m_box->setName("stageBox");
        m_box->setPosition(size.width / 2, size.height / 2);
        m_box->setMaxLength(MAX_LENGTH);
        m_box->setReturnKey(engine::ReturnKey::Done);
        m_box->setSensitive(true);
        m_box->setFont(std::string(Config::RES_FONT_UI_PATH), 24);
        m_box->setFontColor(kOrange);
        const GuardOptData* r = GuardOptData::getGuardData();
        m_box->setText(std::to_string(r ? r->data.maxstage() : 0));
        holder->addChild(m_box);
    }
}

void GuardSkipPanel::onConfirm() {
    if (!m_box || m_box->text().empty()) return;
    const int stage = typedStage(m_box->text());
    closePanel();
    GuardOilFieldPanel::setIsFirst(true);
    SocketSender::guardStage(stage, true);
}

void GuardSkipPanel::closing() {
    m_box.reset();
}

GuardoilfieldshowPanel::GuardoilfieldshowPanel() : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3) {
    setText(need("comment_title"), lang("panel_oilfiled_txt_show_3_0"));
    for (int i = 1; i <= 5; ++i)
        setText(need("cun_" + std::to_string(i)), lang("panel_oilfiled_txt_show_3_" + std::to_string(i)));
    onClicked(need<engine::Button>("close"), [this] { closePanel(); });
}
