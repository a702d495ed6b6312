#include "data_set.h"

#include <iconv.h>

#include <cstdarg>
#include <cstdio>

#include "canvas.h"

namespace demo {

void DataSet::AddPng(const std::string& path, const Canvas& canvas) {
  Add(path, canvas.EncodePng());
  if (canvas.TextCut()) textCut.insert(path);
  if (canvas.RimCut()) rimCut.insert(path);
}

std::string Format(const char* format, ...) {
  char buffer[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

std::string ToCp932(const std::string& utf8) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
  std::string in = utf8;
  std::string out(in.size() * 2 + 4, '\0');
  char* src = in.data();
  char* dst = out.data();
  std::size_t srcLeft = in.size(), dstLeft = out.size();
  const std::size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv_close(cd);
  if (r == static_cast<std::size_t>(-1)) return {};
  out.resize(out.size() - dstLeft);
  return out;
}

}  // namespace demo
