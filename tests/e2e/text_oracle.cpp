// Prints how the library's built-in font draws a text, one row per line ('#' lit, '.' not),
// so that the end-to-end tests can read the text display off the screen.
#include <allegro.h>

#include <cerrno>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2 || install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        return 2;
    set_color_depth(32);
    const int w = text_length(font, argv[1]);
    const int h = text_height(font);
    BITMAP* bmp = create_bitmap(w, h);
    clear_to_color(bmp, makecol(0, 0, 0));
    textout_ex(bmp, font, argv[1], 0, 0, makecol(255, 255, 255), -1);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            std::putchar(getpixel(bmp, x, y) == makecol(255, 255, 255) ? '#' : '.');
        std::putchar('\n');
    }
    destroy_bitmap(bmp);
    return 0;
}
END_OF_MAIN()
