#pragma once
// The pages of the configuration window, with the editor, caption and range of each setting.

namespace shell {

class TConfig_Vex;

class ConfigPages {
public:
    static void build(TConfig_Vex& window);
};

} // namespace shell
