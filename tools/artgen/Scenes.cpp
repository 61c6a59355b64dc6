// Battlefield mock-ups: every unit put together from its parts at the places the unit code
// uses, on the episode's background, ground, tiles and scenery, with the top bar on top.
#include "Scenes.h"

#include <cstdio>
#include <string>

#include "Draw.h"

namespace art {

namespace {

// Scene size in pixels and the y of the ground line, from which unit and cell heights are
// measured.
constexpr int kW = 888, kH = 500, kGrY = 326;

// Borrows the context and the cache, so both must outlive it. Parts are painted in call order:
// whatever is put later covers what was put before.
struct Scene {
    cairo_t* cr;
    SpriteCache& c;
    // Only the horizontal scale is open to callers; a negative sx mirrors the part around its
    // pivot.
    void put(const std::string& n, double x, double y, double rot = 0, double sx = 1) {
        blit(cr, c, n, x, y, rot, sx, 1);
    }
    // Cell (column, row) top-left corner on the battlefield.
    static double cx(int col) { return 35.0 * col; }
    // Row 8 starts exactly on the ground line (326 - 280 + 280 = 326), so row 7 is the lowest cell
    // above it and row 0 begins at y = 46.
    static double cy(int row) { return kGrY - 280.0 + 35 * row; }
    // Walking classes get their legs first and the body 10 pixels higher on top. The frame picks
    // the legs directly and wraps for the body, whose cycle is shorter: class 0 at frame 5 uses
    // legs 0005 and body 0001. Classes 3, 4 and 6 use fixed body pictures. A class without a case,
    // such as 5, draws nothing.
    void hero(int cls, double x, int frame = 0) {
        char f[8];
        std::snprintf(f, sizeof f, "%04d", frame);
        double y = kGrY - 23;
        switch (cls) {
            case 0: put(std::string("her_1_legs") + f, x, y); put(frameName("her_1_body", frame % 4), x, y - 10); break;
            case 1: put(std::string("her_2_legs") + f, x, y); put(frameName("her_2_body", frame % 5), x, y - 10); break;
            case 2: put(std::string("her_1_legs") + f, x, y); put(frameName("her_3_body", frame % 6), x, y - 10); break;
            case 4: put(std::string("her_1_legs") + f, x, y); put("her_4_body0000", x, y - 10); break;
            // The gun goes in before the body so that the body covers its mount. With y at 286 the
            // wheels sit at 315, 11 pixels above the ground line.
            case 3:
                y = kGrY - 40;
                put("h5gun0001", x + 4, y - 20);
                put("h5weel0000", x - 28, y + 29);
                put("h5weel0000", x + 28, y + 29);
                put("her_5_body0000", x, y);
                break;
            case 6:
                y = kGrY - 43;
                put("h7gun0001", x - 4, y - 14, -0.1);
                put("her_7_body0000", x, y);
                break;
        }
    }
    // Takes a free position instead of a ground offset; the rotors and gun are placed relative to
    // the body's pivot.
    void heli(double x, double y) {
        put("her_6_body0000", x, y);
        put("h6vint0001", x, y - 30);
        put("h6rul0000", x - 66, y - 12, 0.8);
        put("h6gun0000", x + 8, y + 20);
    }
    // Codes 1, 2, 3, 7, 8, 9, 10 and 11 stand at the given row. The others take their height from
    // the ground line and ignore the row. Codes 8 and 11 place their pivot on the cell corner
    // itself, while most others add an offset to reach the middle of their footprint.
    void enemy(int code, int col, int row = 7) {
        double x = cx(col), y = cy(row);
        // Half the picture height, rounded down (45 gives 22). The name has to be a registered
        // sprite, because its height is read directly.
        auto half = [&](const char* n) { return int(c.find(n)->h / 2); };
        switch (code) {
            case 1: put("en_1_legs0000", x + 18, y + 5); put("en_1_body0001", x + 18, y - 5); break;
            case 2: put("en_2_body0000", x + 18, y + 5); break;
            case 3: put("dz10000", x + 36, y + 36 - half("dz10000")); put("dz_eff0000", x + 6, y + 30 - half("dz10000")); break;
            case 4: {
                // For a pivot at half height this puts the bottom edge about 2 pixels below the
                // ground line, where the ground painted later covers it. The same formula serves
                // the other ground vehicles below.
                double yy = kGrY - half("en_4_body0000") + 2;
                put("en_4_body0000", x + 50, yy);
                put("en_1_body0000", x + 58, yy - 26);
                break;
            }
            case 5: {
                double yy = kGrY - half("en_5_body0000") + 2;
                put("e5gun0001", x + 44, yy - 22);
                put("en_5_body0000", x + 50, yy);
                break;
            }
            case 6: put("hm10000", x + 55, kGrY - half("hm10000") + 3); break;
            case 7: put("en_1_legs0000", x + 18, y + 5); put("en_8_body0001", x + 18, y - 5); break;
            case 8:
                put("en_9_body0000", x, y);
                put("en_1_body0000", x - 18, y + 10);
                put("e9vint0000", x, y - 30);
                put("e9rul0000", x + 62, y - 12);
                break;
            case 9: put("dz30000", x + 36, y + 36 - half("dz30000")); break;
            case 10: put("en_1_legs0000", x + 18, y + 5); put("en_11_body0000", x + 18, y - 5); break;
            case 11:
                put("en_12_body0000", x, y);
                put("e12gun0000", x - 8, y + 20);
                put("e9vint0002", x, y - 30);
                put("e9rul0001", x + 62, y - 12);
                break;
            case 12: {
                double yy = kGrY - half("en_13_body0000") + 2;
                put("en_13_body0000", x + 50, yy);
                put("e13gun0000", x + 76, yy - 30);
                break;
            }
            case 13: put("en_14_body0000", x + 50, kGrY - half("en_14_body0000") + 2); break;
            case 14: put("hm20000", x + 55, kGrY - half("hm20000") + 3); break;
            case 15: put("en_16_body0000", x + 50, kGrY - half("en_16_body0000") + 2); break;
            case 16: put("g_mina0000", x, kGrY - 9 + 2); break;
        }
    }
    void object(int code, int col, int rowsUp = 0) {
        char n[16];
        std::snprintf(n, sizeof n, "ob_%02d_0000", code % 100);
        const Sprite* s = c.find(n);
        // Height in whole cells after taking off 5 pixels that sink into the ground. A picture 110
        // high gives k = 3, so its top is at cy(5) = 221 and its bottom at 331, 5 below the ground
        // line. Each rowsUp lifts it by one cell.
        int k = (s->h - 5) / 35;
        put(n, cx(col), cy(8 - k - rowsUp));
    }
    void tile(int code, int col, int row) {
        char n[16];
        // The remainder keeps the number to four digits, so the name fits the buffer.
        std::snprintf(n, sizeof n, "J_tiles%04d", code % 10000);
        put(n, cx(col), cy(row));
    }
};

void hud(Scene& s) {
    cairo_t* cr = s.cr;
    flat(cr, rect(10, 10, 120, 40), alpha(hex(0x000000), 0.8));
    text(cr, "1250", 70, 40, 25, pal::white, 0.5, 2);
    text(cr, "02:35", 200, 40, 25, pal::white, 0.5, 2);
    flat(cr, rect(kW / 2 - 110, 10, 220, 3), pal::white);
    s.put("triangle0000", kW / 2 - 40, 22);
    s.put("btn_pause0000", kW - 76, 10);
    for (int i = 0; i < 3; ++i) s.put(frameName("SupportPic", i), 20, 60 + 60 * i);
    for (int i = 0; i < 7; ++i) {
        s.put(frameName("I_emptyItems", i), kW / 2 - 280 + 80 * i, kGrY + 70);
        // The first three labels are 100, 150 and 200; the remaining four run from 500 to 800. The
        // text is centred 33 pixels into its slot, and slots are 80 apart.
        text(cr, std::to_string(i < 3 ? 100 + 50 * i : 200 + 100 * i), kW / 2 - 280 + 80 * i + 33,
             kGrY + 70 + 82, 12, pal::white, 0.5, 1.5);
    }
    s.put("Hand0000", kW / 2 - 280 - 57, kGrY + 85);
}

// Paints from back to front: background, scenery, tiles, units and effects, ground, then the top
// bar. The ground has to follow the units because wheels and scenery reach below its upper edge.
void battlefield(cairo_t* cr, SpriteCache& cache, int episode) {
    Scene s{cr, cache};
    // The escaped bytes are part of the name and must match the registered name byte for byte. The
    // hex escape ends at the k, which is not a hex digit.
    std::string back = episode == 0 ? "Ba\xD1\x81k1" : "Ba\xD1\x81k2";
    s.put(back, 0, kGrY + 10 - 430);
    s.put(back, 898, kGrY + 10 - 430);
    if (episode == 0) {
        s.object(1, 0);
        s.object(3, 4);
        s.object(2, 16);
        s.object(10, 21);
        s.object(9, 10);
        s.object(13, 6);
        // A platform of five tiles: column 9 gets the left end, column 13 the right end and the
        // columns between them the middle piece. The next two rows repeat this with the tiles for
        // the body below the top edge.
        for (int c = 9; c <= 13; ++c) s.tile(c == 9 ? 2 : (c == 13 ? 3 : 1), c, 5);
        for (int c = 9; c <= 13; ++c) s.tile(c == 9 ? 5 : (c == 13 ? 6 : 4), c, 6);
        for (int c = 9; c <= 13; ++c) s.tile(c == 9 ? 5 : (c == 13 ? 6 : 4), c, 7);
        s.tile(9, 15, 7);
        s.tile(9, 15, 6);
        s.tile(10, 17, 5);
        s.tile(10, 18, 5);
    } else {
        s.object(15, 1);
        s.object(16, 5);
        s.object(27, 19);
        s.object(17, 14);
        s.object(24, 8);
        for (int c = 9; c <= 13; ++c) s.tile(c == 9 ? 18 : (c == 13 ? 19 : 17), c, 5);
        for (int c = 9; c <= 13; ++c) s.tile(c == 9 ? 33 : (c == 13 ? 34 : 21), c, 6);
        for (int c = 9; c <= 13; ++c) s.tile(c == 9 ? 33 : (c == 13 ? 34 : 21), c, 7);
        s.tile(24, 16, 5);
        s.tile(24, 17, 5);
        s.tile(30, 20, 7);
    }
    if (episode == 0) {
        s.hero(0, 60, 3);
        s.hero(1, 110, 0);
        s.hero(2, 150, 2);
        s.hero(4, 190, 0);
        s.hero(3, 260);
        s.heli(350, 130);
        s.enemy(1, 11, 4);
        s.enemy(3, 15, 5);
        s.enemy(7, 17, 4);
        s.enemy(2, 19, 7);
        s.enemy(16, 13);
        s.enemy(6, 21);
        s.enemy(8, 22, 2);
        s.put("Expl_1_0005", 430, kGrY - 40);
        s.put("Fog0002", 250, 220);
    } else {
        s.hero(6, 120);
        s.hero(0, 220, 2);
        s.hero(3, 300);
        s.enemy(10, 11, 4);
        s.enemy(9, 14, 7);
        s.enemy(4, 15);
        s.enemy(12, 18);
        s.enemy(15, 21);
        s.enemy(11, 20, 2);
        s.enemy(5, 24);
        s.put("Expl_2_0004", 560, 150);
        s.put("h4bullet0000", 500, 190, -0.4);
        s.put("R_Fire0001", 490, 195);
        s.put("R_Fire0003", 478, 200);
    }
    // The episode number doubles as the frame, so one piece is repeated every 119 pixels, starting
    // at -10 to cover the left border.
    for (int i = 0; i < 9; ++i) s.put(frameName("Ground", episode), -10 + 119 * i, kGrY);
    hud(s);
}

void writePng(cairo_surface_t* surf, const std::string& path) {
    cairo_surface_write_to_png(surf, path.c_str());
}

}  // namespace

// Episode 0 becomes the jungle picture and episode 1 the city. RGB24 has no alpha, so spots that
// nothing paints stay black. The directory must exist beforehand, as nothing here creates it.
void writeScenes(const std::string& dir, SpriteCache& cache) {
    for (int ep = 0; ep < 2; ++ep) {
        cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW, kH);
        cairo_t* cr = cairo_create(surf);
        battlefield(cr, cache, ep);
        cairo_destroy(cr);
        writePng(surf, dir + (ep == 0 ? "/scene_jungle.png" : "/scene_city.png"));
        cairo_surface_destroy(surf);
    }
}

}  // namespace art
