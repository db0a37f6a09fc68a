// mkphotos: draws the product pictures of a template database at build
// time and stores them in its products (column ProductPhoto, one line of
// Base64 PNG text), so the shop's catalogue shows pictures without any
// picture file in the sources.
//
//   mkphotos FILE.sqlite
//
// Every online product gets a 290 x 290 picture: a soft background in the
// colour of its division, a shadowed emblem whose shape follows the
// product kind and whose colour follows the class, and a light stripe
// pattern that differs from product to product. All pictures are written
// in one transaction; on any error nothing is changed and the tool ends
// with exit code 1.
#include "global/VazizoduFormat.h"

#include <sqlite3.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 290;
constexpr int kSamples = 3;  // per axis, for smooth edges

struct Rgb {
  double r, g, b;
};

Rgb mix(Rgb a, Rgb b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb hsv(double h, double s, double v) {
  h = std::fmod(h, 360.0) / 60.0;
  const int i = static_cast<int>(h);
  const double f = h - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0:
      return {v, t, p};
    case 1:
      return {q, v, p};
    case 2:
      return {p, v, t};
    case 3:
      return {p, q, v};
    case 4:
      return {t, p, v};
    default:
      return {v, p, q};
  }
}

// Signed distance of (x, y) to the emblem's outline (negative inside),
// in units of the picture's width, centre (0, 0).
double shapeDistance(int shape, double x, double y) {
  x /= 1.2;
  y /= 1.2;
  switch (((shape % 5) + 5) % 5) {
    case 0:  // circle
      return std::hypot(x, y) - 0.30;
    case 1: {  // rounded square
      const double r = 0.06, dx = std::abs(x) - 0.24 + r, dy = std::abs(y) - 0.24 + r;
      return std::hypot(std::max(dx, 0.0), std::max(dy, 0.0)) + std::min(std::max(dx, dy), 0.0) - r;
    }
    case 2: {  // triangle, point up
      const double k = std::sqrt(3.0);
      double px = std::abs(x), py = -(y - 0.05);
      px -= 0.32;
      py += 0.32 / k;
      if (px + k * py > 0) {
        const double nx = (px - k * py) / 2, ny = (-k * px - py) / 2;
        px = nx;
        py = ny;
      }
      px -= std::clamp(px, -0.64, 0.0);
      return -std::hypot(px, py) * (py < 0 ? -1 : 1);
    }
    case 3:  // diamond
      return (std::abs(x) + std::abs(y) - 0.36) / std::sqrt(2.0);
    default: {  // hexagon
      const double ax = std::abs(x), ay = std::abs(y);
      return std::max(ax * 0.866 + ay * 0.5, ay) - 0.28;
    }
  }
}

std::vector<unsigned char> draw(int division, int productClass, int kind, int seed) {
  const Rgb white{1, 1, 1};
  const double baseHue = 200 + 55 * (division % 7);
  const Rgb backTop = mix(hsv(baseHue, 0.22, 0.98), white, 0.2);
  const Rgb backBottom = white;
  const Rgb emblem = hsv(std::fmod(baseHue + 40 + 70 * productClass + 13 * seed, 360), 0.62, 0.86);
  const Rgb emblemDark = mix(emblem, Rgb{0, 0, 0}, 0.35);
  const double stripeAngle = 0.35 + 0.4 * (seed % 5);
  std::vector<unsigned char> pixels(static_cast<std::size_t>(kSize) * kSize * 3);
  for (int py = 0; py < kSize; ++py) {
    for (int px = 0; px < kSize; ++px) {
      Rgb sum{0, 0, 0};
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const double u = (px + (sx + 0.5) / kSamples) / kSize, v = (py + (sy + 0.5) / kSamples) / kSize;
          const double x = u - 0.5, y = v - 0.47;
          Rgb c = mix(backTop, backBottom, v);
          // The shadow under the emblem.
          const double shadow = std::hypot((x) / 0.33, (v - 0.86) / 0.05);
          if (shadow < 1) c = mix(c, Rgb{0.55, 0.58, 0.62}, 0.45 * (1 - shadow));
          const double d = shapeDistance(kind - 1, x, y);
          if (d < 0) {
            // Lit from the upper left, darker at the rim, light stripes.
            const double light = std::clamp(0.5 - (x + y) * 0.9, 0.0, 1.0);
            Rgb e = mix(emblemDark, emblem, 0.45 + 0.55 * light);
            const double band = std::sin((x * std::cos(stripeAngle) + y * std::sin(stripeAngle)) * 48.0);
            if (band > 0.55) e = mix(e, white, 0.22);
            if (d > -0.018) e = mix(e, emblemDark, 0.6);
            const double glint = std::hypot(x + 0.09, y + 0.10);
            if (glint < 0.07) e = mix(e, white, 0.55 * (1 - glint / 0.07));
            c = e;
          }
          sum.r += c.r;
          sum.g += c.g;
          sum.b += c.b;
        }
      }
      const double n = kSamples * kSamples;
      unsigned char* p = &pixels[(static_cast<std::size_t>(py) * kSize + px) * 3];
      p[0] = static_cast<unsigned char>(std::lround(std::clamp(sum.r / n, 0.0, 1.0) * 255));
      p[1] = static_cast<unsigned char>(std::lround(std::clamp(sum.g / n, 0.0, 1.0) * 255));
      p[2] = static_cast<unsigned char>(std::lround(std::clamp(sum.b / n, 0.0, 1.0) * 255));
    }
  }
  return pixels;
}

void put32(std::string& out, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<char>((v >> s) & 0xFF));
}

void chunk(std::string& out, const char* type, const std::string& data) {
  put32(out, static_cast<std::uint32_t>(data.size()));
  std::string body(type, 4);
  body += data;
  out += body;
  put32(out, static_cast<std::uint32_t>(
                 crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

// An 8-bit RGB PNG of the pixels; empty when compression fails.
std::string png(const std::vector<unsigned char>& pixels) {
  std::string raw;
  raw.reserve(pixels.size() + kSize);
  for (int y = 0; y < kSize; ++y) {
    raw.push_back('\0');  // no filter
    raw.append(reinterpret_cast<const char*>(&pixels[static_cast<std::size_t>(y) * kSize * 3]), kSize * 3);
  }
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
                static_cast<uLong>(raw.size()), 9) != Z_OK)
    return {};
  packed.resize(size);
  std::string out("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  put32(header, kSize);
  put32(header, kSize);
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bit, RGB
  chunk(out, "IHDR", header);
  chunk(out, "IDAT", packed);
  chunk(out, "IEND", std::string());
  return out;
}

std::string base64(const std::string& in) {
  static const char* t = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t i = 0;
  for (; i + 2 < in.size(); i += 3) {
    const unsigned v = (static_cast<unsigned char>(in[i]) << 16) |
                       (static_cast<unsigned char>(in[i + 1]) << 8) | static_cast<unsigned char>(in[i + 2]);
    out += {t[v >> 18], t[(v >> 12) & 63], t[(v >> 6) & 63], t[v & 63]};
  }
  if (i + 1 == in.size()) {
    const unsigned v = static_cast<unsigned char>(in[i]) << 16;
    out += {t[v >> 18], t[(v >> 12) & 63], '=', '='};
  } else if (i + 2 == in.size()) {
    const unsigned v =
        (static_cast<unsigned char>(in[i]) << 16) | (static_cast<unsigned char>(in[i + 1]) << 8);
    out += {t[v >> 18], t[(v >> 12) & 63], t[(v >> 6) & 63], '='};
  }
  return out;
}

int fail(sqlite3* db, const std::string& message) {
  std::fprintf(stderr, "mkphotos: %s%s%s\n", message.c_str(), db ? ": " : "", db ? sqlite3_errmsg(db) : "");
  if (db) {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  return 1;
}

int number(sqlite3_stmt* s, int column) {
  const unsigned char* t = sqlite3_column_text(s, column);
  return t ? std::atoi(reinterpret_cast<const char*>(t)) : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return fail(nullptr, "Aufruf: mkphotos DATEI.sqlite");
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
    return fail(db, "nicht geöffnet");
  if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) return fail(db, "BEGIN");
  sqlite3_stmt* select = nullptr;
  sqlite3_stmt* update = nullptr;
  // The products online by the program's one yes/no rule.
  const std::string selectSql = "select _rowid, division, productclass, productkind from products where " +
                                Vazizodu::YesSql(QStringLiteral("online")).toStdString() + " order by _rowid";
  if (sqlite3_prepare_v2(db, selectSql.c_str(), -1, &select, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db, "update products set ProductPhoto = ? where _rowid = ?", -1, &update, nullptr) !=
          SQLITE_OK)
    return fail(db, "Anweisung");
  int count = 0, rc = SQLITE_OK;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    const sqlite3_int64 id = sqlite3_column_int64(select, 0);
    const std::string photo =
        png(draw(number(select, 1), number(select, 2), number(select, 3), static_cast<int>(id)));
    if (photo.empty()) return fail(db, "PNG");
    const std::string text = base64(photo);
    sqlite3_bind_text(update, 1, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(update, 2, id);
    if (sqlite3_step(update) != SQLITE_DONE) return fail(db, "UPDATE");
    sqlite3_reset(update);
    ++count;
  }
  if (rc != SQLITE_DONE) return fail(db, "SELECT");
  sqlite3_finalize(select);
  sqlite3_finalize(update);
  if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail(db, "COMMIT");
  if (sqlite3_close(db) != SQLITE_OK) return fail(nullptr, "Schließen");
  std::printf("mkphotos: %d Produktbilder\n", count);
  return 0;
}
