#include "datatable/table_run.h"

#include "generation/generation_job_params.h"
#include "generation/variant_generator_source.h"
#include "links/region_markers.h"
#include "platform/secure_random.h"
#include "template/check_template.h"
#include "template/preprocessor.h"
#include "template/preprocessor_text.h"
#include "template/syntax_checker.h"

#include <cmath>
#include <set>

namespace {

Text Number(int64_t n) {
    return Utf8ToText(std::to_string(n));
}

// "строка 12 (Москва)" or "строка 12".
Text RowName(int64_t row, TextView key) {
    Text name = u"строка " + Number(row);
    if (!key.empty())
        name += u" (" + Text(key) + u")";
    return name;
}

// The first cell whose brackets do not pair, as a message; empty when all do.
Text CellBracketFault(const std::vector<Text>& columns, const std::vector<Text>& cells) {
    for (size_t i = 0; i < cells.size(); ++i) {
        const CheckResult result = CheckBrackets(cells[i]);
        if (result.code != 0 || result.position >= 0)
            return u"столбец «" + columns[i] + u"»: " + CheckMessage(result);
    }
    return {};
}

// Draws the texts of one row from a prepared source. Indices are drawn
// directly (uniform over every variant, none twice in a row while any is
// left) when the count is small enough to index exactly; a larger template
// draws group by group. Either way the draws come from the thread's random
// source, which a key may have made a keyed stream.
class RowDraws {
public:
    RowDraws(IVariantSource& source, const AutoCorrectionOptions& rules)
        : m_source(source), m_rules(rules), m_count(source.VariantCount()) {}

    bool Exhausted() const { return Indexed() && m_drawn.size() >= static_cast<size_t>(m_count); }

    Text Next() {
        if (!Indexed())
            return m_source.GenerateRandom(m_rules);
        for (;;) {
            const double index = std::floor(SecureRandomUnit53() * m_count);
            if (m_drawn.insert(static_cast<uint64_t>(index)).second)
                return m_source.GenerateByIndex(index, m_rules);
        }
    }

private:
    // Exact indices up to 2^53; a set of drawn ones stays small next to
    // the attempts a row may take.
    bool Indexed() const { return m_count <= 0x1.0p53; }

    IVariantSource& m_source;
    const AutoCorrectionOptions& m_rules;
    double m_count;
    std::set<uint64_t> m_drawn;
};

} // namespace

VariableTable RowVariables(const std::vector<Text>& columns, const std::vector<Text>& cells) {
    VariableTable variables;
    for (size_t i = 0; i < columns.size() && i < cells.size(); ++i)
        variables.insert_or_assign(u"%" + columns[i] + u"%",
                                   CollapseLineBreaks(WithCrLfLineBreaks(cells[i])));
    return variables;
}

TableRunOutcome RunDataTable(TextView templateText, const std::string& templateFolder,
                             DataTable& table, const GenerationSettings& settings,
                             const TableRunSettings& run, const TableTextSink& sink, StopToken stop,
                             const TableRowProgress& progress) {
    TableRunOutcome outcome;
    // The filter and the link inserter serve the whole batch; the template
    // part of the parameters is made per row below.
    GenerationJobParams params = MakeGenerationJobParams(settings, Text());
    const AutoCorrectionOptions rules =
        params.AutoCorrection ? params.AutoCorrectionRules : AutoCorrectionOptions::AllOff();
    const std::unique_ptr<IVariantSource> source = MakeVariantGeneratorSource();

    std::vector<Text> cells;
    DataTableFault rowFault;
    while (!stop.StopRequested()) {
        if (!table.NextRow(cells, rowFault)) {
            if (rowFault.row > 0)
                outcome.fault = rowFault.message;
            break;
        }
        const int64_t row = table.RowNumber();
        ++outcome.rows;
        const Text key = run.keyColumn ? cells[*run.keyColumn] : Text();
        const auto fallShort = [&](int texts, Text reason) {
            outcome.shortfalls.push_back({row, key, texts, std::move(reason)});
        };

        if (Text fault = CellBracketFault(table.Columns(), cells); !fault.empty()) {
            fallShort(0, std::move(fault));
            continue;
        }
        const VariableTable variables = RowVariables(table.Columns(), cells);
        const PreprocessResult processed = Preprocess(templateText, templateFolder, &variables);
        // The cells' brackets pair, so a fault here is the template's own
        // (an undefined variable among them), the same in every row: the
        // run ends with it.
        if (!processed.ok()) {
            outcome.fault = CheckMessage(processed.result);
            outcome.templateFault = processed.result;
            break;
        }
        const VariantSourcePrepared prepared = source->Prepare(processed.text);
        if (prepared.ErrorCode != 0) {
            outcome.fault = CheckMessage({prepared.ErrorPosition, prepared.ErrorCode});
            break;
        }
        if (prepared.Count < 1) {
            fallShort(0, u"шаблон не даёт ни одного варианта");
            continue;
        }

        std::optional<KeyedRandomScope> keyed;
        if (run.keyColumn)
            keyed.emplace(run.secret + '\x1f' + TextToUtf8(key));
        RowDraws draws(*source, rules);
        int accepted = 0;
        bool redrawn = false;
        Text lastRejection;
        for (int index = 1; index <= run.textsPerRow && !outcome.sinkFailed; ++index) {
            bool done = false;
            for (int attempt = 0; attempt < run.attemptsPerText && !done; ++attempt) {
                if (draws.Exhausted() || stop.StopRequested())
                    break;
                Text text = draws.Next();
                if (text.empty() || !params.Limits.Admit(text.size())) {
                    lastRejection = u"длина вне заданных пределов";
                    continue;
                }
                if (params.SkipSimilar && params.Filter && !params.Filter->IsUnique(text)) {
                    redrawn = true;
                    lastRejection = u"все попытки отклонены как похожие на прежние тексты";
                    continue;
                }
                if (params.InsertLinks && params.LinkInsertion && !params.LinkInsertion(text)) {
                    lastRejection = u"ссылки не удалось вставить";
                    continue;
                }
                RemoveRegionMarkers(text);
                done = true;
                ++accepted;
                ++outcome.texts;
                if (!sink({row, index, key, &cells, std::move(text)}))
                    outcome.sinkFailed = true;
            }
            if (!done)
                break; // the next text of the row would fare no better
        }
        if (redrawn && run.keyColumn)
            outcome.redrawn.emplace_back(row, key);
        if (accepted < run.textsPerRow && !outcome.sinkFailed && !stop.StopRequested())
            fallShort(accepted, lastRejection.empty() ? Text(u"все варианты уже использованы")
                                                      : lastRejection);
        if (progress)
            progress(row);
        if (outcome.sinkFailed)
            break;
    }
    outcome.stopped = stop.StopRequested();
    return outcome;
}

std::vector<Text> TableRunReportLines(const TableRunOutcome& outcome, int textsPerRow) {
    std::vector<Text> lines;
    for (const TableRowShortfall& row : outcome.shortfalls)
        lines.push_back(RowName(row.row, row.key) + u": текстов " + Number(row.texts) + u" из " +
                        Number(textsPerRow) + u" — " + row.reason);
    if (!outcome.redrawn.empty()) {
        Text line = u"перевыбраны из-за сходства с другими строками:";
        for (size_t i = 0; i < outcome.redrawn.size(); ++i)
            line += (i == 0 ? u" " : u", ") +
                    RowName(outcome.redrawn[i].first, outcome.redrawn[i].second);
        lines.push_back(std::move(line));
    }
    return lines;
}
