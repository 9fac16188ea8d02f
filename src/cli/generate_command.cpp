// verbosa-cli generate: a template file or a whole project through the same
// generation job the window runs, with command-line overrides.

#include "cli/cli_io.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "cli/generation_reporter.h"
#include "cli/result_report.h"
#include "cli/table_generation.h"
#include "cli/template_check.h"
#include "generation/generation_job.h"
#include "generation/generation_job_params.h"
#include "generation/variant_generator_source.h"
#include "output/result_files.h"
#include "output/saving_options.h"
#include "platform/file_errors.h"
#include "platform/secure_random.h"
#include "platform/text_file.h"
#include "project/project.h"
#include "records/generation_settings.h"
#include "template/preprocessor_includes.h"
#include "template/preprocessor_text.h"

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <optional>

namespace {

struct GenerateOptions {
    std::string templatePath;
    std::string projectPath;
    std::optional<bool> random;
    std::optional<Text> count;
    std::optional<bool> lengthOn;
    Text lengthFrom, lengthTo;
    std::optional<bool> autocorrect;
    std::optional<AutoCorrectionOptions> rules;
    std::optional<int> similar; // -1 off, 0 exact, 1 shingles
    std::optional<int> shingleLength;
    std::optional<int> percent;
    std::optional<bool> links;
    Text separator = u"<br><br>";
    bool null = false;
    std::string outFile;
    std::string outDir;
    // Unset: UTF-8 on stdout, Windows-1251 in files (as the window writes them).
    std::optional<TextEncoding> encoding;
    bool allowUndefined = false;
    // A data table run (see table_generation.h).
    std::string dataPath;
    std::string keyColumn;
    int perRow = 1;
    bool perRowGiven = false; // else a project's table may set it
    std::optional<Text> namesPattern;
    bool quiet = false;               // no progress line, no summary
    std::string reportPath;           // --report: a table of the accepted results
    std::optional<TableFormat> table; // --format csv|json: the results as a table
};

std::optional<bool> ParseOnOff(const std::string& value) {
    if (value == "on")
        return true;
    if (value == "off")
        return false;
    return std::nullopt;
}

// What the value of a naming option names.
std::string NamedThing(const std::string& option) {
    if (option == "--out-dir")
        return "имя папки";
    if (option == "--project")
        return "имя файла проекта";
    return "имя файла";
}

// The numbers a count or a length may be: those of the settings strip.
std::string NumberRange() {
    return "от 0 до " + std::to_string(kUnlimitedNumber);
}

int TableOptionsWithoutTable() {
    return UsageError("--key, --names и --per-row действуют только с --data ТАБЛИЦА.csv");
}

// Reads the options; returns the exit status of a usage error, or 0.
int ParseGenerateOptions(const Arguments& args, GenerateOptions& o) {
    ArgumentCursor cursor(args);
    while (!cursor.AtEnd()) {
        const std::string arg = cursor.Take();
        auto value = [&]() { return cursor.Value(arg); };
        if (!cursor.IsOption()) {
            if (!o.templatePath.empty())
                return UsageError("лишний аргумент " + arg);
            o.templatePath = arg;
        } else if (arg == "--order" || arg == "--random") {
            o.random = arg == "--random";
        } else if (arg == "--allow-undefined") {
            o.allowUndefined = true;
        } else if (arg == "--null") {
            o.null = true;
        } else if (arg == "--quiet" || arg == "-q") {
            o.quiet = true;
        } else if (arg == "--project" || arg == "-o" || arg == "--out-dir" ||
                   arg == "--separator") {
            const auto v = value();
            if (!v)
                return 2;
            // An empty name would silently mean "none" (stdout, no project).
            if (v->empty() && arg != "--separator")
                return UsageError(arg + " ждёт " + NamedThing(arg) + ", а не пустую строку");
            if (arg == "--project")
                o.projectPath = *v;
            else if (arg == "-o")
                o.outFile = *v;
            else if (arg == "--out-dir")
                o.outDir = *v;
            else
                o.separator = Utf8ToText(*v);
        } else if (arg == "--data" || arg == "--key" || arg == "--names") {
            const auto v = value();
            if (!v)
                return 2;
            if (v->empty())
                return UsageError(arg + " ждёт значение, а не пустую строку");
            if (arg == "--data")
                o.dataPath = *v;
            else if (arg == "--key")
                o.keyColumn = *v;
            else
                o.namesPattern = Utf8ToText(*v);
        } else if (arg == "--per-row") {
            const auto v = value();
            if (!v)
                return 2;
            const auto n = ParseCount(*v);
            if (!n || *n < 1 || *n > 1000)
                return UsageError("--per-row ждёт число от 1 до 1000");
            o.perRow = static_cast<int>(*n);
            o.perRowGiven = true;
        } else if (arg == "--count") {
            const auto v = value();
            if (!v)
                return 2;
            // An empty count means Max, as the settings strip shows it.
            if (*v == "max" || v->empty())
                o.count = u"Max";
            else if (ParseCount(*v))
                o.count = Utf8ToText(*v);
            else
                return UsageError("--count ждёт max или число " + NumberRange());
        } else if (arg == "--length") {
            const auto v = value();
            if (!v)
                return 2;
            if (*v == "off") {
                o.lengthOn = false;
                continue;
            }
            const size_t colon = v->find(':');
            const std::string from = v->substr(0, colon);
            const std::string to = colon == std::string::npos ? "" : v->substr(colon + 1);
            // Empty fields count as the settings strip shows them: 0 and Unlimited.
            if (colon == std::string::npos || (!from.empty() && !ParseCount(from)) ||
                (!to.empty() && to != "unlimited" && !ParseCount(to)))
                return UsageError("--length ждёт MIN:MAX или off; MIN и MAX — числа " +
                                  NumberRange() + ", MAX может быть unlimited");
            o.lengthOn = true;
            o.lengthFrom = from.empty() ? Text(u"0") : Utf8ToText(from);
            o.lengthTo = to.empty() || to == "unlimited" ? Text(u"Unlimited") : Utf8ToText(to);
        } else if (arg == "--autocorrect" || arg == "--links") {
            const auto v = value();
            if (!v)
                return 2;
            const auto on = ParseOnOff(*v);
            if (!on)
                return UsageError(arg + " ждёт on или off");
            (arg == "--links" ? o.links : o.autocorrect) = on;
        } else if (arg == "--rules") {
            const auto v = value();
            if (!v)
                return 2;
            o.rules = ParseRuleBits(*v);
            if (!o.rules)
                return UsageError("--rules ждёт девять символов 0 или 1, например 111111111");
        } else if (arg == "--similar") {
            const auto v = value();
            if (!v)
                return 2;
            if (*v == "off")
                o.similar = -1;
            else if (*v == "exact")
                o.similar = 0;
            else if (*v == "shingles")
                o.similar = 1;
            else
                return UsageError("--similar ждёт off, exact или shingles");
        } else if (arg == "--shingle-length" || arg == "--percent") {
            const auto v = value();
            if (!v)
                return 2;
            const auto n = ParseCount(*v);
            if (!n || *n < 1 || *n > 99)
                return UsageError(arg + " ждёт число от 1 до 99");
            (arg == "--percent" ? o.percent : o.shingleLength) = *n;
        } else if (arg == "--encoding") {
            const auto v = value();
            if (!v)
                return 2;
            if (*v == "utf8" || *v == "utf-8")
                o.encoding = TextEncoding::Utf8;
            else if (*v == "cp1251" || *v == "windows-1251")
                o.encoding = TextEncoding::Cp1251;
            else
                return UsageError("--encoding ждёт utf8 или cp1251");
        } else if (arg == "--report") {
            const auto v = value();
            if (!v)
                return 2;
            if (!TableFormatOfPath(*v))
                return UsageError("--report ждёт имя файла .csv или .json");
            o.reportPath = *v;
        } else if (arg == "--format") {
            const auto v = value();
            if (!v)
                return 2;
            if (!ParseFormatValue(*v, o.table))
                return 2;
        } else {
            return UsageError("неизвестный параметр " + arg);
        }
    }
    if (const int usage = cursor.Finish(); usage != 0)
        return usage;
    if (o.templatePath.empty() == o.projectPath.empty())
        return UsageError("укажите файл шаблона или --project ПРОЕКТ.zor");
    if (!o.outFile.empty() && !o.outDir.empty())
        return UsageError("-o и --out-dir нельзя указывать вместе");
    // A project may name its table; that is known once it is read.
    if (o.dataPath.empty() && o.projectPath.empty() &&
        (!o.keyColumn.empty() || o.namesPattern || o.perRow != 1))
        return TableOptionsWithoutTable();
    if (o.namesPattern && o.outDir.empty())
        return UsageError("--names задаёт имена файлов в папке --out-dir");
    // A project's template is found beside the project file.
    if (o.projectPath == "-")
        return UsageError("--project не читает стандартный ввод: шаблон проекта лежит рядом с его "
                          "файлом");
    if (o.table && !o.outDir.empty())
        return UsageError("--format csv|json пишет одну таблицу: укажите -o, а не --out-dir");
    return 0;
}

void ApplyOverrides(const GenerateOptions& o, GenerationSettings& s) {
    // Empty number fields count as the settings strip shows them.
    if (s.AllowedLengthFrom.empty())
        s.AllowedLengthFrom = u"0";
    if (s.AllowedLengthTo.empty())
        s.AllowedLengthTo = u"Unlimited";
    if (s.VersionCount.empty())
        s.VersionCount = u"Max";

    if (o.random)
        s.GenerationType = *o.random ? 1 : 0;
    if (o.count)
        s.VersionCount = *o.count;
    if (o.lengthOn) {
        s.AllowedLength = *o.lengthOn;
        if (*o.lengthOn) {
            s.AllowedLengthFrom = o.lengthFrom;
            s.AllowedLengthTo = o.lengthTo;
        }
    }
    if (o.autocorrect)
        s.EnableAutoCorrection = *o.autocorrect;
    if (o.rules)
        s.AutoCorrection = *o.rules;
    SimilarityOptions& similarity = s.DeletingSimilarVersionsOptions;
    if (o.similar) {
        s.SkipSimilarVersion = *o.similar >= 0;
        if (*o.similar >= 0)
            similarity.RemoveOption =
                *o.similar == 1 ? RemoveMethod::Shingles : RemoveMethod::ExactMatches;
    }
    if (o.shingleLength)
        similarity.ShingleLength = *o.shingleLength;
    if (o.percent)
        similarity.AllowedPercentOfSimilarity = *o.percent;
    if (o.links)
        s.InsertLinks = *o.links;
}

// The template and settings of the run: a project's, or a template file's
// with the project defaults.
bool LoadInputs(const GenerateOptions& o, CProject& project, Text& templateText,
                GenerationSettings& settings) {
    if (o.projectPath.empty()) {
        auto text = ReadTemplateFile(o.templatePath);
        if (!text)
            return false;
        templateText = std::move(*text);
        return true;
    }
    const ProjectResult result = project.LoadProject(o.projectPath);
    if (!result) {
        PrintError(u"verbosa-cli: " + result.Message() +
                   (result.detail.empty() ? Text() : u" " + result.detail));
        return false;
    }
    if (project.DamagedTemplate())
        WarnAboutDamage(*project.DamagedTemplate());
    templateText = WithCrLfLineBreaks(project.State().TemplateText);
    settings = project.State().Settings;
    return true;
}

// The secret of a project's keyed rows: the one it keeps, else a new one
// stored into the project file (written whole and atomically, as a save
// from the window writes it).
std::optional<std::string> ProjectSecret(CProject& project) {
    ProjectDataTable& table = project.State().DataTable;
    if (!table.Secret.empty())
        return table.Secret;
    // Saving writes the template back; bytes read as U+FFFD would be lost.
    if (project.DamagedTemplate()) {
        PrintError("verbosa-cli: секрет таблицы хранится в проекте, но проект нельзя перезаписать: "
                   "в файле шаблона " +
                   project.DamagedTemplate()->path + " есть недопустимые байты");
        return std::nullopt;
    }
    table.Secret = NewRandomSecret();
    // A project named without a folder ("p.zor") lies in the current one;
    // saving wants the folder spelt out.
    const std::string& path = project.Path();
    const ProjectResult saved =
        project.SaveProject(path.find('/') == std::string::npos ? "./" + path : path);
    if (!saved) {
        PrintError(u"verbosa-cli: не удалось сохранить секрет таблицы в проекте " +
                   Utf8ToText(project.Path()) + u": " + saved.Message() +
                   (saved.detail.empty() ? Text() : u" " + saved.detail));
        return std::nullopt;
    }
    return table.Secret;
}

TextEncoding FileEncoding(const GenerateOptions& o) {
    return o.encoding.value_or(TextEncoding::Cp1251);
}

void PrintWriteError(const std::string& path, int error) {
    PrintError("verbosa-cli: не удалось записать файл " + path + ": " +
               TextToUtf8(WriteFaultReason(path, error)));
}

// The texts go to the -o file or the --out-dir series as they are made, in
// Windows-1251 unless --encoding says otherwise. The -o file replaces the
// old one only once complete; in the series the files written stay when a
// write fails. A run without a single text writes and deletes nothing: the
// old file or series stays and the run fails. Characters the encoding
// cannot hold are written as "?" and reported: the run then fails, so a
// script learns that something was lost. False on any fault.
class FileOutput {
public:
    FileOutput(const GenerateOptions& o, const Text& separator) : m_options(o) {
        if (!o.outFile.empty()) {
            m_oneFile = std::make_unique<ResultOneFileWriter>(separator, FileEncoding(o));
        } else {
            const FileNameParts parts = SplitFileNameFormat(kDefaultFileNameFormat);
            m_series = std::make_unique<ResultSeriesWriter>(o.outDir, separator, parts.Prefix,
                                                            parts.Suffix, PreviousSeries::Delete,
                                                            FileEncoding(o));
        }
    }

    IResultWriter& Writer() {
        return m_oneFile ? static_cast<IResultWriter&>(*m_oneFile) : *m_series;
    }

    // Opens the -o file, or makes the --out-dir folder, before the run, so
    // that a path that cannot be written is reported before any work is
    // done.
    bool Open() {
        if (m_series) {
            std::error_code error;
            std::filesystem::create_directories(m_options.outDir, error);
            if (!error || std::filesystem::is_directory(m_options.outDir))
                return true;
            PrintError("verbosa-cli: не удалось создать папку " + m_options.outDir + ": " +
                       TextToUtf8(FileErrorReason(error.value())));
            return false;
        }
        const WriteStatus opened = m_oneFile->Open(m_options.outFile);
        if (!opened)
            PrintWriteError(m_options.outFile, opened.error);
        return opened.ok();
    }

    bool Finish(const CliGenerationReporter& reporter, bool complete) {
        WriteStatus written{reporter.WriteError()};
        if (m_oneFile && written)
            written = m_oneFile->Commit();
        else if (m_series)
            written = m_series->Finish(complete && written);
        if (written.error == ENODATA) {
            PrintError(m_oneFile ? "verbosa-cli: не получено ни одного текста, файл " +
                                       m_options.outFile + " не изменён"
                                 : "verbosa-cli: не получено ни одного текста, файлы в папке " +
                                       m_options.outDir + " не изменены");
        } else if (!written) {
            // A series names the file that failed, with its own fault.
            if (m_series && !m_series->Faults().empty())
                PrintWriteError(m_series->Faults().front().path, m_series->Faults().front().error);
            else
                PrintWriteError(m_oneFile ? m_options.outFile : m_options.outDir, written.error);
        }
        PrintLostCharacters(reporter.Unrepresentable());
        return written && reporter.Unrepresentable() == 0;
    }

private:
    const GenerateOptions& m_options;
    std::unique_ptr<ResultOneFileWriter> m_oneFile;
    std::unique_ptr<ResultSeriesWriter> m_series;
};

} // namespace

int RunGenerateCommand(const Arguments& args) {
    GenerateOptions options;
    if (const int usage = ParseGenerateOptions(args, options); usage != 0)
        return usage;

    Text templateText;
    GenerationSettings settings;
    CProject project;
    if (!LoadInputs(options, project, templateText, settings))
        return 1;
    // The project's table and key, unless the command line names a table.
    if (!options.projectPath.empty() && options.dataPath.empty()) {
        const ProjectDataTable& stored = project.State().DataTable;
        options.dataPath = stored.Path;
        if (options.keyColumn.empty() && stored.Attached())
            options.keyColumn = TextToUtf8(stored.KeyColumn);
        if (!options.perRowGiven && stored.Attached())
            options.perRow = stored.TextsPerRow;
        if (options.dataPath.empty() &&
            (!options.keyColumn.empty() || options.namesPattern || options.perRow != 1))
            return TableOptionsWithoutTable();
    }
    ApplyOverrides(options, settings);
    if (!CheckLengthLimits(settings).Ok) {
        // The window's message is English; the command line speaks Russian.
        PrintError("verbosa-cli: наименьшая длина (" +
                   std::to_string(ConvertNumberText(settings.AllowedLengthFrom)) +
                   ") больше наибольшей (" +
                   std::to_string(ConvertNumberText(settings.AllowedLengthTo)) + ")");
        return options.lengthOn ? 2 : 1;
    }

    // A project's template lives beside the project document.
    const std::string templateFolder =
        IncludeFolderOf(options.projectPath.empty() ? options.templatePath : options.projectPath);
    if (!options.dataPath.empty())
        return RunTableGeneration(
            {templateText, templateFolder, settings, options.dataPath, options.keyColumn,
             options.perRow, options.namesPattern, options.outFile, options.outDir,
             options.null ? Text(1, u'\0') : EffectiveSeparator(options.separator),
             options.encoding, options.quiet, options.table, options.reportPath,
             options.projectPath.empty() ? options.templatePath : options.projectPath,
             options.projectPath.empty() ? std::function<std::optional<std::string>()>()
                                         : [&project]() { return ProjectSecret(project); }});
    const auto processed = CheckAndPreprocess(templateText, options.allowUndefined, templateFolder,
                                              options.projectPath.empty() ? options.templatePath
                                                                          : options.projectPath);
    if (!processed)
        return 1;

    const bool toFiles = !options.table && (!options.outFile.empty() || !options.outDir.empty());
    const Text separator = options.null ? Text(1, u'\0') : EffectiveSeparator(options.separator);
    std::atomic<bool> workerRunning{false};
    std::optional<FileOutput> files;
    if (toFiles) {
        files.emplace(options, separator);
        if (!files->Open())
            return 1;
    }
    CliGenerationReporter reporter =
        toFiles ? CliGenerationReporter(files->Writer(), separator, FileEncoding(options),
                                        workerRunning)
                : CliGenerationReporter(separator, options.encoding.value_or(TextEncoding::Utf8));
    if (options.quiet)
        reporter.HideProgress();
    const int shingleLength = settings.DeletingSimilarVersionsOptions.ShingleLength;
    ResultCollector collector(reporter, options.table.has_value(),
                              options.reportPath.empty() ? std::nullopt
                                                         : std::optional<int>(shingleLength));
    GenerationJob job(workerRunning, collector, MakeVariantGeneratorSource(),
                      WorkerPriority::Unchanged);
    job.Run(MakeGenerationJobParams(settings, *processed));

    const JobCounters counters = job.Counters();
    int status = 0;
    if (toFiles) {
        if (!files->Finish(reporter, true))
            status = 1;
    } else {
        if (reporter.Failed()) {
            PrintStdoutError();
            status = 1;
        }
        if (reporter.Unrepresentable() > 0) {
            PrintLostCharacters(reporter.Unrepresentable());
            status = 1;
        }
    }
    if (options.table && !collector.WriteResults(options.outFile, *options.table, shingleLength))
        status = 1;
    if (!options.reportPath.empty() &&
        !collector.WriteReport(options.reportPath, *TableFormatOfPath(options.reportPath)))
        status = 1;
    // The summary belongs to a run that went well.
    if (status == 0 && !options.quiet)
        PrintError("total " + FormatCount(counters.Total) + " attempts " +
                   std::to_string(counters.Attempts) + " accepted " +
                   std::to_string(counters.Accepted));
    return status;
}
