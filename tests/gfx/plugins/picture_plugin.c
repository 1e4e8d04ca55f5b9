/* A picture plug-in library for the loader's tests: a 1x1 picture of one colour for any
   file that starts with "FAKE". Built twice, once without its GetPicture export. */
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

struct PictureInfo {
    int32_t left, top, width, height;
    uint16_t xDensity, yDensity;
    int16_t colorDepth;
    void* text;
};

int IsSupported(const char* name, const void* data)
{
    (void)name;
    return memcmp(data, "FAKE", 4) == 0;
}

int GetPictureInfo(const void* data, int32_t size, uint32_t flag, struct PictureInfo* info)
{
    (void)data, (void)size, (void)flag;
    memset(info, 0, sizeof *info);
    info->width = 1;
    info->height = 1;
    return 0;
}

#ifndef WITHOUT_GET_PICTURE
int GetPicture(const void* data, int32_t size, uint32_t flag, void** info, void** bits, void* progress, int32_t user)
{
    (void)data, (void)size, (void)flag, (void)progress, (void)user;
    uint8_t* header = calloc(1, 40);
    uint32_t* row = malloc(4);
    header[0] = 40, header[4] = 1, header[8] = 1, header[12] = 1, header[14] = 32;
    *row = 0x00ABCDEF;
    *info = header;
    *bits = row;
    return 0;
}
#endif
