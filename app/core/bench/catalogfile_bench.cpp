// Reading the program's message catalogs, as every start does before its first window: the
// English symbol and text files of the resource folder, the frame's and the application's.
// The parts of the reading are measured on the frame catalog, the largest: its symbol file, its
// text file, and the tokenizer alone going through the text file.
#include "app/core/texts/catalogfile.h"
#include "app/core/texts/incfileparser.h"
#include "app/core/texts/messagecatalog.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string_view>

namespace {

// A file of the resource folder's "Messages" folder, read once; empty when it is missing.
SString MessageFile(const char* name) {
    const std::unique_ptr<SString> text =
        ReadTextFile(FileInFolder(GetMessageFolder(), name), false);
    return text ? *text : SString();
}

const SString& FrameSymbolText() {
    static const SString text = MessageFile("Frame.inc");
    return text;
}

const SString& FrameStringsText() {
    static const SString text = MessageFile("English/Frame.strings");
    return text;
}

void BM_ProgramCatalogsRead(benchmark::State& state) {
    for (auto _ : state) {
        ProgramMessageManager catalogs(0);
        benchmark::DoNotOptimize(catalogs.GetStatus());
    }
}
BENCHMARK(BM_ProgramCatalogsRead)->Unit(benchmark::kMillisecond);

void BM_FrameCatalogSymbolsParse(benchmark::State& state) {
    for (auto _ : state) {
        TextCatalog symbols;
        ProgramMessageManager::ParseSymbols(symbols, FrameSymbolText());
        benchmark::DoNotOptimize(symbols.Count());
    }
}
BENCHMARK(BM_FrameCatalogSymbolsParse)->Unit(benchmark::kMicrosecond);

void BM_FrameCatalogTextsParse(benchmark::State& state) {
    TextCatalog symbols;
    ProgramMessageManager::ParseSymbols(symbols, FrameSymbolText());
    for (auto _ : state) {
        TextCatalog catalog;
        ProgramMessageManager::ParseStrings(catalog, symbols, FrameStringsText());
        benchmark::DoNotOptimize(catalog.Count());
    }
}
BENCHMARK(BM_FrameCatalogTextsParse)->Unit(benchmark::kMicrosecond);

// The tokenizer as the text files' reader sets it up, through every token of the frame texts.
void BM_FrameCatalogTextsTokenize(benchmark::State& state) {
    for (auto _ : state) {
        IncFileParser parser(FrameStringsText(), false);
        parser.SetQuoteChar('"');
        parser.DefineSymbol(",", 23);
        parser.DefineSymbol(";", 24);
        std::string_view token;
        int count = 0;
        while (parser.NextToken(token) != IncFileParser::TokenEnd)
            ++count;
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_FrameCatalogTextsTokenize)->Unit(benchmark::kMicrosecond);

} // namespace
