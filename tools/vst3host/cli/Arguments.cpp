/*
 * Splits a command line into positional arguments, flags and repeatable --name VALUE options, and
 * checks each option against the sets the command declares. It also converts option values to
 * numbers within bounds. All parsing happens once in the constructor, and the accessors only look
 * up what it stored. Every bad input becomes a UsageError.
 */
#include "tools/vst3host/cli/Arguments.h"

#include <cerrno>
#include <cstdlib>

#include "tools/vst3host/cli/UsageError.h"

Arguments::Arguments(const std::vector<std::string>& args,
                     const std::set<std::string>& valueOptions,
                     const std::set<std::string>& flagOptions) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Anything that is not "--" followed by at least one more character is positional, so "--"
    // alone and "-" pass through as positional arguments.
    if (arg.size() < 3 || arg.compare(0, 2, "--") != 0) {
      mPositional.push_back(arg);
      continue;
    }
    const std::string name = arg.substr(2);
    if (flagOptions.count(name)) {
      mFlags.insert(name);
    } else if (valueOptions.count(name)) {
      if (i + 1 >= args.size()) throw UsageError("--" + name + " needs a value");
      // Takes the next argument as the value even when it starts with "--", and skips over it. A
      // repeated option appends, so "--set a --set b" keeps both values.
      mValues[name].push_back(args[++i]);
    } else {
      throw UsageError("unknown option " + arg);
    }
  }
}

void Arguments::ExpectPositional(size_t count, const std::string& usage) const {
  if (mPositional.size() != count) throw UsageError("usage: vst3host " + usage);
}

std::string Arguments::Value(const std::string& name, const std::string& fallback) const {
  const auto it = mValues.find(name);
  // Answers the last of the repeated values, so a later --block overrides an earlier one.
  return it == mValues.end() ? fallback : it->second.back();
}

std::vector<std::string> Arguments::Values(const std::string& name) const {
  const auto it = mValues.find(name);
  return it == mValues.end() ? std::vector<std::string>() : it->second;
}

long Arguments::IntValue(const std::string& name, long fallback, long min, long max) const {
  if (!Has(name)) return fallback;
  const std::string text = Value(name);
  char* pEnd = nullptr;
  // strtol sets errno only on overflow, so errno is cleared first. A value outside the range of
  // long then fails even though pEnd reached the end of the text.
  errno = 0;
  const long value = std::strtol(text.c_str(), &pEnd, 10);
  // Rejects empty text, trailing characters such as "12x", overflow, and any value outside
  // min..max.
  if (text.empty() || *pEnd != 0 || errno != 0 || value < min || value > max) {
    throw UsageError("--" + name + " takes a whole number from " + std::to_string(min) + " to " +
                     std::to_string(max) + ", not \"" + text + "\"");
  }
  return value;
}

double Arguments::DoubleValue(const std::string& name, double fallback, double min,
                              double max) const {
  if (!Has(name)) return fallback;
  const std::string text = Value(name);
  char* pEnd = nullptr;
  const double value = std::strtod(text.c_str(), &pEnd);
  // The negated range test also rejects NaN, because every comparison with NaN is false. "nan"
  // parses fully but fails here.
  if (text.empty() || *pEnd != 0 || !(value >= min && value <= max)) {
    throw UsageError("--" + name + " takes a number from " + std::to_string(min) + " to " +
                     std::to_string(max) + ", not \"" + text + "\"");
  }
  return value;
}
