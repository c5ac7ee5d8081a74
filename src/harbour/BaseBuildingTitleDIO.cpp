#include "harbour/BaseBuildingTitleDIO.h"

#include "frame/Config.h"
#include "frame/FileManager.h"

namespace {
constexpr engine::Color3B kNameColor{221, 222, 98};
constexpr float kPlateOffset = 50;
// The plate's picture holds the 150 x 30 name with the red flag at its top right corner.
constexpr engine::Size kPlateSize{176, 44};
}  // namespace

BaseBuildingTitleDIO::BaseBuildingTitleDIO(const BuildingRecord& record) {
    auto plate = FileManager::loadImg(std::string(Config::UI_COMMON_PATH) + "name_bg.png").sprite;
    m_dio = plate;
    m_dio->setName("name_plate");
    m_dio->setPosition(0, record.id == BUILD_YARD ? kPlateOffset : -kPlateOffset);
    if (plate->isPlaceholder()) plate->setContentSize(kPlateSize);

    auto flag = FileManager::loadImg("#Indication-marks2_03.png").sprite;
    if (flag->isPlaceholder()) flag->setContentSize({24, 24});  // a badge's size, not a 64-px box
    m_flag = flag;
    m_flag->setName("flag_img");
    m_flag->setPosition(171, 41);
    m_flag->setVisible(false);
    m_dio->addChild(m_flag);

    const std::string name = record.baseData ? record.baseData->name : std::string();
    const engine::Size box{150, 30};
    const engine::Size size = m_dio->contentSize();
    const engine::Vec2 centre{size.width / 2, size.height / 2 + 2};
    auto shadow = engine::Label::create(name, std::string(Config::RES_FONT_UI_PATH), 24, box, engine::TextAlign::Center);
    // The English names are wider than the box: each keeps to one line on the plate, drawn smaller,
    // instead of wrapping out of it.
    shadow->setShrinkToWidth(box.width);
    shadow->setColor({0, 0, 0});
    shadow->setPosition(centre.x, centre.y - 3);
    m_dio->addChild(shadow);
    m_txt = engine::Label::create(name, std::string(Config::RES_FONT_UI_PATH), 24, box, engine::TextAlign::Center);
    m_txt->setName("txt");
    m_txt->setShrinkToWidth(box.width);
    m_txt->setColor(kNameColor);
    m_txt->setPosition(centre);
    m_dio->addChild(m_txt);
}
