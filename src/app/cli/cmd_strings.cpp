// `strings`: every string table of one language as JSON, for review and for tools.
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/cli/cli_command.h"
#include "lang.h"

namespace {
int run(cli::Args& args) {
    const std::string code = args.required("--lang");
    args.finish();
    int32_t language = 0;
    // A code that is neither en nor ru leaves language at 0; the usage error comes only from
    // lang::tables having no set for the number, not from a check of the code itself.
    if (code == "en") language = lang::_LANG_ENGLISH;
    if (code == "ru") language = lang::_LANG_RUSSIAN;
    const LangTables* set = lang::tables(language);
    if (set == nullptr) throw cli::UsageError("--lang must be en or ru, not '" + code + "'");

    nlohmann::ordered_json tables = nlohmann::ordered_json::object();
    for (const auto& table : lang::listTables(*set)) {
        // A single table becomes a bare string, so one entry "A" is written as "A" and not ["A"];
        // without entries it is "", which also keeps front() off an empty list.
        if (table.single) {
            tables[table.name] = table.entries.empty() ? std::string() : table.entries.front();
        } else {
            tables[table.name] = table.entries;
        }
    }
    nlohmann::ordered_json out;
    out["language"] = code;
    out["tables"] = std::move(tables);
    std::cout << out.dump(2) << "\n";
    return 0;
}
}  // namespace

MORVATH_CLI_COMMAND({"strings", "strings --lang en|ru",
                     "prints every string table of a language as JSON", run});
