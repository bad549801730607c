/*
 * Fills the property panel's texts from an entry's stored values. Unset values show as 0. Colours
 * are scaled to 0 to 255, the vertical rotation is shown as degrees through SetVerticalDial, and a
 * combo box gets a selection only for known item data. panelKind and colourSlider give the kind
 * and the slider positions that the panel and the save share.
 */
#include "properties/panel_fields.h"

#include <algorithm>

#include "properties/dials.h"
#include "properties/number_text.h"

namespace okn::props {

std::uint8_t panelKind(const EntryValues& e) { return e.name == "Devod" ? std::uint8_t{kPlayer} : e.objectKind; }
std::uint8_t panelKind(EntryView e) { return e.name() == "Devod" ? std::uint8_t{kPlayer} : e.objectKind(); }

// 0.5 shows as "127.5", the float product.
std::string colourText(float c) { return shortestText(c * 255.0f); }

int colourSlider(const std::string& text) {
  auto v = numericValue(text);
  if (!v) return 0;
  // "127.5" gives 128, "126.5" gives 126, "300" gives 255 and "-3" gives 0.
  return static_cast<int>(std::clamp(roundHalfEven(*v), 0.0, 255.0));
}

PanelFields fieldsFromEntry(const EntryValues& e) {
  // Values the index did not fill show as 0, like an empty slot.
  auto num = [](const std::optional<float>& v) { return shortestText(v.value_or(0.0f)); };
  PanelFields f;
  f.posX = num(e.posX);
  f.posY = num(e.posY);
  f.posZ = num(e.posZ);
  f.scaleX = num(e.scaleX);
  f.scaleY = num(e.scaleY);
  f.scaleZ = num(e.scaleZ);
  // Only rotC affects this text; rotD feeds only the slider part, which is unused here.
  f.verticalDegrees = shortestText(SetVerticalDial(e.rotD.value_or(0), e.rotC.value_or(0)).verticalDegrees);
  f.lightPower = num(e.lightPower);
  f.lightR = colourText(e.lightR.value_or(0));
  f.lightG = colourText(e.lightG.value_or(0));
  f.lightB = colourText(e.lightB.value_or(0));
  // Both weight fields show the same stored weight.
  f.thingWeight = f.humanWeight = num(e.weight);
  // A stored sound outside the items, such as kThingNoSound (255), leaves Combo1 without a
  // selection.
  if (e.thingSound && itemWithData(kThingSoundItems, *e.thingSound)) f.thingSound = *e.thingSound;
  if (e.humanBehaviour && itemWithData(kBehaviourItems, *e.humanBehaviour)) f.humanBehaviour = *e.humanBehaviour;
  f.humanAggression = num(e.humanAggression);
  f.humanSex = std::to_string(e.humanSex.value_or(0));
  f.soundType = std::to_string(e.soundType.value_or(0));
  f.soundVal1 = num(e.soundVal1);
  f.soundVal2 = num(e.soundVal2);
  f.soundVal3 = num(e.soundVal3);
  f.soundVal4 = num(e.soundVal4);
  f.soundVal5 = num(e.soundVal5);
  return f;
}

}  // namespace okn::props
