#include "properties/panel_fields.h"

#include <algorithm>

#include "properties/dials.h"
#include "properties/number_text.h"

namespace okn::props {

std::uint8_t panelKind(const IndexEntry& e) { return e.name == "Devod" ? std::uint8_t{kPlayer} : e.objectKind; }

std::string colourText(float c) { return shortestText(c * 255.0f); }

int colourSlider(const std::string& text) {
  auto v = numericValue(text);
  if (!v) return 0;
  return static_cast<int>(std::clamp(roundHalfEven(*v), 0.0, 255.0));
}

PanelFields fieldsFromEntry(const IndexEntry& e) {
  // Values the index did not fill show as 0, like an empty slot.
  auto num = [](const std::optional<float>& v) { return shortestText(v.value_or(0.0f)); };
  PanelFields f;
  f.Text5 = num(e.posX);
  f.Text6 = num(e.posY);
  f.Text7 = num(e.posZ);
  f.Text8 = num(e.scaleX);
  f.Text9 = num(e.scaleY);
  f.Text10 = num(e.scaleZ);
  f.Text11 = shortestText(SetVerticalDial(e.rotD.value_or(0), e.rotC.value_or(0)).verticalDegrees);
  f.Text20 = num(e.lightPower);
  f.Text14 = colourText(e.lightR.value_or(0));
  f.Text15 = colourText(e.lightG.value_or(0));
  f.Text16 = colourText(e.lightB.value_or(0));
  f.Text13 = f.Text21 = num(e.weight);
  if (e.thingSound && itemWithData(kCombo1Items, *e.thingSound)) f.Combo1 = *e.thingSound;
  if (e.humanBehaviour && itemWithData(kCombo3Items, *e.humanBehaviour)) f.Combo3 = *e.humanBehaviour;
  f.Text22 = num(e.humanAggression);
  f.Text23 = std::to_string(e.humanSex.value_or(0));
  f.Text28 = std::to_string(e.soundType.value_or(0));
  f.Text29 = num(e.soundVal1);
  f.Text31 = num(e.soundVal2);
  f.Text32 = num(e.soundVal3);
  f.Text33 = num(e.soundVal4);
  f.Text34 = num(e.soundVal5);
  return f;
}

}  // namespace okn::props
