#pragma once
// Reader of SPC spectrum files in the new format ('K' little-endian, 'L'
// big-endian) and the old format ('M'). Data types: 1 evenly spaced X with Y
// subfiles, 2 one X array shared by the subfiles, 3 an X array per subfile.
// Every size and position the file declares is checked against the file's
// length before anything is allocated or read; failures give a null array and
// leave a diagnostic text readable through diagnostic().

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

class gramsspc
{
public:
    gramsspc();
    ~gramsspc();
    gramsspc(const gramsspc&) = delete;
    gramsspc& operator=(const gramsspc&) = delete;

    // Path in the system's local 8-bit encoding.
    bool open(const std::string& path);
    void close();

    int getFileType() const;
    int getSubfileCount() const;
    // Data type 1 only; NaN for any other type.
    double getFirstX() const;
    double getLastX() const;

    // Subfiles count from 1. Null on failure, an empty array for a request
    // the file has nothing for.
    std::unique_ptr<float[]> readXData(int n);
    std::unique_ptr<float[]> readYData(int n);
    void readSubheader(int n);
    std::unique_ptr<float[]> readYDataXYXY(int n);
    int getPointCount() const;

    // The last composed diagnostic (empty when none).
    const std::string& diagnostic() const;
    // True when a reading since open failed for want of memory.
    bool outOfMemory() const { return m_outOfMemory; }

    // 1 X rises, 2 X falls, 0 first equals last.
    int xDirection = 0;
    // Points of the subfile header read last by readSubheader; 0 again when
    // readXData finds no X array for that subfile, so that no caller sizes
    // an array by a count the reader did not deliver.
    double subfilePointCount = 0;

private:
    struct Block
    {
        int64_t position = 0;
        int64_t count = 0;
    };

    int getFexp(int n);
    bool bigEndian() const;
    int32_t mainInt32(int offset) const;
    double mainDouble(int offset) const;
    float oldFloat(int offset) const;
    int datumSize() const;
    bool voidRequest(int n) const;
    // Reads count values of width bytes at position; null (with a
    // diagnostic) when they lie outside the file.
    std::unique_ptr<unsigned char[]> readBlock(int64_t position, int64_t count, int width);
    void fixByteOrder(unsigned char* bytes, int64_t count, int width) const;
    std::unique_ptr<float[]> convert(std::unique_ptr<unsigned char[]> bytes, int64_t count, int exponent);
    std::unique_ptr<float[]> readY(int n, bool perSubfileX);
    void compose(const std::string& text);

    unsigned char mainHeader[512];
    unsigned char oldHeader[256];
    int fileFormat = 0;
    int fileType = 0;
    int is16Bit = 0;
    int pointCount = 0;
    int subfileExponent = 0;
    int64_t xyXDataBlock = 0;
    int64_t xyYDataBlock = 0;
    int64_t fileLength = 0;
    std::string fileName;
    std::string lastDiagnostic;
    bool m_outOfMemory = false;
    std::ifstream stream;
};
