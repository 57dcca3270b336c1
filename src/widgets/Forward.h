#pragma once
// Declarations of the data-aware controls, for the headers of windows that hold pointers to them
// without needing their definitions.

namespace widgets {
class ChoiceBox;
class ChoiceGroup;
class DbCheck;
class DbDate;
class DbEdit;
class DbGrid;
class DbLookupCombo;
class DbMemo;
class DbNavigator;
class DbPicture;
class DbRadioGroup;
class DbSearchBox;
class DbSpinEdit;
class HeaderAndRows;
} // namespace widgets
