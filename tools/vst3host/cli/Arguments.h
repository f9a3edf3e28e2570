#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

// A command's arguments: positional ones, and options of the form --name
// (a flag) or --name VALUE, which may repeat. Only the options a command
// declares are accepted; anything else is a UsageError.
class Arguments {
 public:
  // valueOptions take a value, flagOptions do not; names without "--".
  Arguments(const std::vector<std::string>& args, const std::set<std::string>& valueOptions,
            const std::set<std::string>& flagOptions);

  // Exactly count positional arguments, or a UsageError naming them.
  void ExpectPositional(size_t count, const std::string& usage) const;
  const std::string& Positional(size_t index) const { return mPositional[index]; }

  bool Flag(const std::string& name) const { return mFlags.count(name) > 0; }
  bool Has(const std::string& name) const { return mValues.count(name) > 0; }
  // The last value given for name; fallback when it was not given.
  std::string Value(const std::string& name, const std::string& fallback = "") const;
  std::vector<std::string> Values(const std::string& name) const;
  // Value as a whole number within min..max, or a UsageError.
  long IntValue(const std::string& name, long fallback, long min, long max) const;
  double DoubleValue(const std::string& name, double fallback, double min, double max) const;

 private:
  std::vector<std::string> mPositional;
  std::set<std::string> mFlags;
  std::map<std::string, std::vector<std::string>> mValues;
};
