// verbosa-cli estimate FILE [--samples N] [--count N|max] [--shingle-length K]
//                           [--percent P] [--similar off|exact|shingles]
//                           [--autocorrect on|off]
//
// The template page's uniqueness estimate: draws a sample of variants and
// prints, one "name: value" line each, the template's variant count, the
// sample's size, the texts the figures are for, the expected mean and
// lowest uniqueness of that many texts and how many of them would pass the
// similar-text filter at the percentage.

#include "cli/cli_io.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "cli/template_check.h"
#include "generation/uniqueness_estimate.h"
#include "template/preprocessor_includes.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

namespace {

// Turns the command line into a template path, a sample size and generation settings, then prints
// the estimator's figures for that template. RunEstimateCommand drives it: ReadOptions has to
// succeed before the file is read, and the text has to pass CheckAndPreprocess before it is
// sampled. Each stage that fails ends the run with its own status, so stdout gets figures only
// after all of them succeed. The settings travel whole to the estimator, and the report reads its
// shingle length and percentage back from the same object.
struct EstimateOptions {
    std::string path;
    int samples = kDefaultEstimateSamples;
    GenerationSettings settings;
};

// Returns 0 or the exit status to end with. On a nonzero return o may be half filled, so the
// caller must not use it. A repeated option overwrites the earlier value, while a second path is
// refused.
int ReadOptions(const Arguments& args, EstimateOptions& o) {
    // Set before the loop so that a run without --count estimates for the maximum and a given
    // --count still replaces it.
    o.settings.VersionCount = u"Max";
    ArgumentCursor cursor(args);
    while (!cursor.AtEnd()) {
        const std::string arg = cursor.Take();
        if (!cursor.IsOption()) {
            if (!o.path.empty())
                return UsageError("лишний аргумент " + arg);
            o.path = arg;
        } else if (arg == "--samples" || arg == "--count" || arg == "--shingle-length" ||
                   arg == "--percent") {
            const auto v = cursor.Value(arg);
            if (!v)
                return 2;
            // The word is taken before the numeric parse, and continue skips the range checks
            // below, which accept numbers only.
            if (arg == "--count" && *v == "max") {
                o.settings.VersionCount = u"Max";
                continue;
            }
            // Parsed once for all four options; each branch tests n for being empty before it
            // dereferences it.
            const std::optional<int> n = ParseCount(*v);
            SimilarityOptions& similarity = o.settings.DeletingSimilarVersionsOptions;
            if (arg == "--samples") {
                if (!n || *n < 2 || *n > 10000)
                    return UsageError("--samples ждёт число от 2 до 10000");
                o.samples = *n;
            } else if (arg == "--count") {
                if (!n)
                    return UsageError("--count ждёт max или число от 0 до " +
                                      std::to_string(kUnlimitedNumber));
                // The settings keep the count as text, so the argument itself is stored once the
                // parse has accepted it: --count 500 becomes u"500".
                o.settings.VersionCount = Utf8ToText(*v);
            } else {
                if (!n || *n < 1 || *n > 99)
                    return UsageError(arg + " ждёт число от 1 до 99");
                (arg == "--percent" ? similarity.AllowedPercentOfSimilarity
                                    : similarity.ShingleLength) = *n;
            }
        } else if (arg == "--similar") {
            const auto v = cursor.Value(arg);
            if (!v)
                return 2;
            // Turning the filter off leaves RemoveOption, the percentage and the shingle length as
            // they were.
            if (*v == "off") {
                o.settings.SkipSimilarVersion = false;
            } else if (*v == "exact" || *v == "shingles") {
                o.settings.SkipSimilarVersion = true;
                o.settings.DeletingSimilarVersionsOptions.RemoveOption =
                    *v == "exact" ? RemoveMethod::ExactMatches : RemoveMethod::Shingles;
            } else {
                return UsageError("--similar ждёт off, exact или shingles");
            }
        } else if (arg == "--autocorrect") {
            const auto v = cursor.Value(arg);
            if (!v)
                return 2;
            // Other words are refused first, so the comparison below yields false for "off" alone.
            if (*v != "on" && *v != "off")
                return UsageError("--autocorrect ждёт on или off");
            o.settings.EnableAutoCorrection = *v == "on";
        } else {
            return UsageError("неизвестный параметр " + arg);
        }
    }
    if (const int usage = cursor.Finish(); usage != 0)
        return usage;
    if (o.path.empty())
        return UsageError("не указан файл шаблона");
    return 0;
}

// Formats with a fixed number of decimals: Fixed(87.46, 1) gives "87.5". Output beyond 63
// characters would be cut.
std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

} // namespace

int RunEstimateCommand(const Arguments& args) {
    EstimateOptions o;
    if (const int usage = ReadOptions(args, o); usage != 0)
        return usage;
    const std::optional<Text> text = ReadTemplateFile(o.path);
    if (!text)
        return 1;
    // The false is the argument that generate fills from --allow-undefined; this command has no
    // such option.
    const std::optional<Text> processed =
        CheckAndPreprocess(*text, false, IncludeFolderOf(o.path), o.path);
    if (!processed)
        return 1;
    const UniquenessEstimate estimate =
        EstimateUniquenessOfProcessed(*processed, o.settings, o.samples);
    // With no variants there is nothing to measure, so the run fails before any figure is printed.
    if (estimate.VariantCount < 1) {
        PrintError(std::string_view("verbosa-cli: шаблон не даёт ни одного варианта"));
        return 1;
    }
    const SimilarityOptions& similarity = o.settings.DeletingSimilarVersionsOptions;
    // The passing figure may be fractional and is rounded to a whole number, halves up: 12.4
    // prints as 12, 12.5 as 13.
    WriteStdout("variants: " + FormatCount(estimate.VariantCount) + "\n" + "samples: " +
                std::to_string(estimate.Samples) + "\n" + "texts: " + FormatCount(estimate.Texts) +
                "\n" + "shingle length: " + std::to_string(similarity.ShingleLength) + "\n" +
                "mean uniqueness: " + Fixed(estimate.MeanUniqueness, 1) + "\n" +
                "lowest uniqueness: " + Fixed(estimate.LowestUniqueness, 1) + "\n" + "passing at " +
                std::to_string(similarity.AllowedPercentOfSimilarity) +
                " %: " + FormatCount(std::floor(estimate.Passing + 0.5)) + "\n");
    // A failure reported while finishing stdout turns into status 1, so a script can notice
    // missing output.
    return FinishStdout() ? 0 : 1;
}
