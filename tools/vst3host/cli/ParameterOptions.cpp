/*
 * Turns the --program, --set, --bypass and --state-in options that commands share into parameter
 * changes and loaded state. FirstBlockChanges resolves each option to a parameter id and a
 * normalised value, in the order program, sets, bypass. ApplyToController and SendToProcessor then
 * hand that same list to the edit controller and, in a block without audio, to the processor.
 * LoadStateIn reads a state file and loads it before the commands set the instance up.
 */
#include "tools/vst3host/cli/ParameterOptions.h"

#include <cerrno>
#include <cstdlib>

#include "tools/vst3host/HostError.h"
#include "tools/vst3host/IdText.h"
#include "tools/vst3host/ProcessBuffers.h"
#include "tools/vst3host/cli/StateFile.h"
#include "tools/vst3host/cli/UsageError.h"

using namespace Steinberg;
using vst3host::HostError;
using vst3host::IdText;
using vst3host::ParameterRecord;
using vst3host::PluginInstance;
using vst3host::Renderer;

namespace {

// Parses a decimal number, or hex with a 0x prefix, without a sign. "0x" alone stays decimal and
// stops at the x. strtoul accepts a leading minus and wraps the value, so text that starts with
// '-' is refused separately.
bool ParseNumber(const std::string& text, unsigned long* pValue) {
  if (text.empty()) return false;
  char* pEnd = nullptr;
  errno = 0;
  const int base =
      text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') ? 16 : 10;
  *pValue = std::strtoul(text.c_str(), &pEnd, base);
  return *pEnd == 0 && errno == 0 && text[0] != '-';
}

// Packs the characters big-endian, one byte each: "abcd" gives 0x61626364.
Vst::ParamID CodeId(const std::string& code) {
  Vst::ParamID id = 0;
  for (char c : code) id = (id << 8) | static_cast<unsigned char>(c);
  return id;
}

// Six characters with a quote at each end, leaving the four between them as the code.
bool IsQuotedCode(const std::string& text) {
  return text.size() == 6 && text.front() == '\'' && text.back() == '\'';
}

// Tries, in order, a quoted code, a number, an exact title, and then any four-character text as a
// code. A title that is also a number, such as "12", is taken as the number. A four-letter title
// such as "gain" matches the title before it could be read as a code.
Vst::ParamID ResolveId(const std::string& text, const std::vector<ParameterRecord>& params) {
  // Quoted as IdText prints it, a code such as '1234' is not the number.
  if (IsQuotedCode(text)) return CodeId(text.substr(1, 4));
  unsigned long number = 0;
  // Caps the value at 32 bits, because unsigned long may be 64 bits wide and a ParamID holds 32.
  if (ParseNumber(text, &number) && number <= 0xFFFFFFFFul)
    return static_cast<Vst::ParamID>(number);
  for (const ParameterRecord& record : params) {
    if (record.title == text) return record.id;
  }
  // An unquoted four-character code is tried only after the titles, so it may still name no
  // parameter; Find then rejects it.
  if (text.size() == 4) return CodeId(text);
  throw UsageError("no parameter \"" + text + "\"");
}

const ParameterRecord& Find(Vst::ParamID id, const std::vector<ParameterRecord>& params) {
  for (const ParameterRecord& record : params) {
    if (record.id == id) return record;
  }
  throw UsageError("the plug-in has no parameter with id " + IdText(id));
}

Renderer::Change SetChange(const std::string& assignment,
                           const std::vector<ParameterRecord>& params) {
  const size_t equals = assignment.find('=');
  // Splits at the first '=', so the id part holds no '=' but may be a title with spaces.
  if (equals == std::string::npos) throw UsageError("--set takes ID=NORMALISED, not " + assignment);
  const std::string valueText = assignment.substr(equals + 1);
  char* pEnd = nullptr;
  const double value = std::strtod(valueText.c_str(), &pEnd);
  // The negated range test also rejects NaN.
  if (valueText.empty() || *pEnd != 0 || !(value >= 0.0 && value <= 1.0)) {
    throw UsageError("--set takes a normalised value from 0 to 1, not \"" + valueText + "\"");
  }
  const ParameterRecord& record = Find(ResolveId(assignment.substr(0, equals), params), params);
  return {record.id, value};
}

Renderer::Change ProgramChange(long program, const PluginInstance& instance) {
  const auto record = instance.FindParameter(Vst::ParameterInfo::kIsProgramChange);
  if (!record) throw HostError("the plug-in has no program-change parameter");
  // IntValue already keeps program at 0 or above. A step count of 3 allows programs 0 to 3.
  if (program > record->stepCount) {
    throw UsageError("--program goes from 0 to " + std::to_string(record->stepCount));
  }
  // Maps program K onto 0..1 as K/stepCount: with 3 steps, program 2 becomes 2/3 ≈ 0.667. With a
  // step count of 0, only program 0 gets past the check above, and it is sent as 0.
  const double value =
      record->stepCount > 0 ? static_cast<double>(program) / record->stepCount : 0.0;
  return {record->id, value};
}

}  // namespace

std::vector<Renderer::Change> FirstBlockChanges(const Arguments& args,
                                                const PluginInstance& instance) {
  const std::vector<ParameterRecord> params = instance.Parameters();
  std::vector<Renderer::Change> changes;
  if (args.Has("program")) {
    // The upper bound of 1<<20 = 1048576 only limits the number; ProgramChange checks it against
    // the plug-in's step count.
    changes.push_back(ProgramChange(args.IntValue("program", 0, 0, 1 << 20), instance));
  }
  for (const std::string& assignment : args.Values("set")) {
    changes.push_back(SetChange(assignment, params));
  }
  if (args.Flag("bypass")) {
    const auto record = instance.FindParameter(Vst::ParameterInfo::kIsBypass);
    if (!record) throw HostError("the plug-in has no bypass parameter");
    // Bypass is sent as the normalised value 1.0, switched on.
    changes.push_back({record->id, 1.0});
  }
  return changes;
}

void ApplyToController(const std::vector<Renderer::Change>& changes,
                       const PluginInstance& instance) {
  for (const Renderer::Change& change : changes) {
    instance.Controller()->setParamNormalized(change.first, change.second);
  }
}

void SendToProcessor(const std::vector<Renderer::Change>& changes, const PluginInstance& instance) {
  const vst3host::ProcessConfig& config = instance.Config();
  // The buffers are sized from the instance's setup. Flush hands the queued input changes to the
  // processor, and any answer other than kResultOk counts as a failure.
  vst3host::ProcessBuffers buffers(config.channels, config.maxBlockSize, config.doublePrecision);
  for (const Renderer::Change& change : changes) {
    buffers.InputChanges().Add(change.first, change.second);
  }
  if (buffers.Flush(instance.Processor(), config.processMode) != kResultOk) {
    throw HostError("process fails");
  }
}

void LoadStateIn(const Arguments& args, PluginInstance& instance) {
  if (!args.Has("state-in")) return;
  const std::string path = args.Value("state-in");
  if (instance.LoadState(ReadStateFile(path)) != kResultOk) {
    throw HostError("the plug-in refuses the state in " + path);
  }
}
