#pragma once
// The seven-day exchange's controller: asks for the rows unless the screen is open, sends the
// claims of a row's normal or VIP reward, and handles the two answers.

class DseSevenDaysExchangeData;
class DseSevenDaysExchange;

namespace SevenDaySystem {

void load();
// The home button: asks for the rows, which open the screen; nothing while it is open.
void OpenPanel();
void NormalGet(int rowId, int position);
void VipGet(int rowId, int position);
// Whether the screen is open, and the position of the row last claimed (0 before any).
bool Open();
void setOpen(bool open);
int itemIndex();

void onExchangeData(const DseSevenDaysExchangeData& msg);
void onExchange(const DseSevenDaysExchange& msg);

}  // namespace SevenDaySystem
