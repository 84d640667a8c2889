// Fuzz target of the engine parameter file reader: the input is a whole ".rzparam" file (binary
// or text form) read into a set of options of every kind and written back.
#include "app/engines/engineoption.h"
#include "app/settings/engineparameterfile.h"
#include "app/settings/fuzz/settingsfuzzfile.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const DirEntry file = settingsfuzz::WriteFuzzFile(data, size, "Engine", "param");
    ChessEngine64::EngineSettings options(SString("Engine"));
    for (std::int32_t type = ChessEngine64::kOptionBool; type <= ChessEngine64::kOptionFile;
         ++type) {
        auto option = ChessEngine64::EngineOption::Create(type);
        option->name = SString("Option") + SString(std::to_string(type).c_str());
        options.AddOption(std::move(option));
    }
    EngineParameterFile::Load(file.GetFull(), SString("Engine"), options);
    EngineParameterFile::Save(file.GetFull(), SString("Engine"), options);
    return 0;
}
