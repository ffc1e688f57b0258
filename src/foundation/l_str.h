#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Text utilities used by every file reader, writer and display of the program.
// All operations are pure: they return a new text and leave their input alone.
// "Character" means one UTF-16 code unit; positions count from 1 where an
// operation speaks of positions.

using u16 = std::u16string;

// Operations that return the rest of a text behind a separator return at most
// this many characters of it (a line of the competition file carries no more).
inline constexpr std::size_t L_STR_MAX_REST_LEN = 10000;

// Module start and end, called by the program. Nothing needs preparing: every
// operation also works when they were never called.
void L_STR_Init();
void L_STR_Done();

// --- Field splitting (first occurrence from the left) ---
u16 L_STR_GetStrUntilKomma(const u16& Zeile);
u16 L_STR_GetStrAfterKomma(const u16& Zeile);
u16 L_STR_GetStrUntilBlank(const u16& Zeile);
u16 L_STR_GetStrAfterBlank(const u16& Zeile);
u16 L_STR_GetStrUntilChar(const u16& Zeile, char16_t Zeichen);
u16 L_STR_GetStrAfterChar(const u16& Zeile, char16_t Zeichen);
u16 L_STR_GetStrUntilTeilStr(const u16& Zeile, const u16& TeilStr);
u16 L_STR_GetStrAfterTeilStr(const u16& Zeile, const u16& TeilStr);
u16 L_STR_GetStrUntilCharN(const u16& Zeile, char16_t Zeichen, int n);
u16 L_STR_FillWithBlanksBetweenChar(const u16& Zeile, char16_t Zeichen);
u16 L_STR_GetStrUntilKommaOutOfChar(const u16& Zeile, char16_t Zeichen);
u16 L_STR_GetStrAfterKommaOutOfChar(const u16& Zeile, char16_t Zeichen);
u16 L_STR_GetStrUntilKommaOutOfInvertedKomma(const u16& Zeile);
u16 L_STR_GetStrAfterKommaOutOfInvertedKomma(const u16& Zeile);
u16 L_STR_GetStrBetweenChar(const u16& Zeile, char16_t Zeichen);
u16 L_STR_GetStrBetweenInvertedKomma(const u16& Zeile);
int L_STR_CountTeilStrInStr(const u16& TeilStr, const u16& Zeile);
u16 L_STR_SearchAndReplace(const u16& TextStr, const u16& SearchStr, const u16& ReplaceStr);
u16 L_STR_FilterChar(char16_t Zeichen, const u16& Zeile);

// --- Trimming and filling ---
u16 L_STR_UnblankLeft(const u16& Zeile);
u16 L_STR_UnblankRight(const u16& Zeile);
u16 L_STR_Unblank(const u16& Zeile);
u16 L_STR_FillLeftWithBlanks(const u16& Zeile, int Anzahl);
u16 L_STR_FillRightWithBlanks(const u16& Zeile, int Anzahl);
u16 L_STR_FillLeftWithO(const u16& Zeile, int n);
u16 L_STR_FillRightWithO(const u16& Zeile, int n);
u16 L_STR_UnORight(const u16& Zeile);

// --- Letter case ---
u16 L_STR_Upcase(const u16& Zeile);
u16 L_STR_Downcase(const u16& Zeile);
u16 L_STR_UpcaseGerman(const u16& Zeile);
u16 L_STR_DowncaseGerman(const u16& Zeile);
bool L_STR_IsOnlyDowncase(const u16& Zeile);
char16_t DOWNCASE(char16_t Zeichen);

// --- Numbers and booleans ---
u16 StrInt(std::int32_t Value);
u16 L_STR_CnvIntegerToStr(std::int32_t Value);
u16 L_STR_CnvWordToStr(std::uint16_t Value);
std::int32_t L_STR_CnvStrToInteger(const u16& Zeile);
std::uint16_t L_STR_CnvStrToWord(const u16& Zeile);
u16 L_STR_GetFirstNumber(const u16& Zeile);
u16 L_STR_GetStrAfterFirstNumber(const u16& Zeile);
double L_STR_CnvStrToDouble(const u16& Zeile);
double L_STR_CnvStrToRealCm(const u16& Zeile);
u16 L_STR_RealToStr(double Value, int MinWidth, int MaxWidth, int MinDec, int MaxDec);
u16 L_STR_DoubleToStr(long double Value, int MinWidth, int MaxWidth, int MinDec, int MaxDec);
u16 L_STR_CnvBooleanToStr(bool Bool);
bool L_STR_CnvStrToBoolean(const u16& Zeile);

// --- Code pages of old competition files ---
u16 L_STR_CnvWindowsToDos(const u16& Zeile);
u16 L_STR_CnvDosToWindows(const u16& Zeile);

// Today's date in the short date form (DD.MM.YYYY).
u16 L_STR_GetDateStr();

// A 64-bit FNV-1a hash of the bytes as 16 lower-case hex digits; unlike
// std::hash the same from one run and build to the next, so it can name
// files and settings values.
std::string L_STR_StableHashHex(std::string_view Bytes);
