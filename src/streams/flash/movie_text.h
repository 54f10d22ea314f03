// Texts of the player movie's external interface: its time texts, the XML
// of a "CallFunction" request and answer, and the host's reading of answers.
#pragma once

#include <string>
#include <string_view>

namespace lumelo {

// Minutes ":" seconds of a time in seconds (fractions dropped), each with a
// leading "0" below 10; minutes are not wrapped into hours (4500 -> "75:00").
// Not a number -> "NaN:NaN", as the movie writes it.
std::string MovieTimeText(double seconds);

// "<invoke name='CALLBACK' returntype='xml'></invoke>"
std::string InvokeRequest(std::string_view callback);
// The callback name of an invoke request (quoted with ' or "); empty when
// the request is not one.
std::string InvokeName(std::string_view request);
// "<string>" + value with XML's special characters escaped + "</string>"
std::string InvokeAnswer(std::string_view value);
// The text between "<string>" and "</string>" of an answer (without regard
// to case), with the escapes undone; empty when the answer has none.
std::string AnswerText(std::string_view answer);

// The leading decimal integer of a text ("1.0" -> 1, "NaN.0" -> 0, "" -> 0).
long long LeadingInteger(std::string_view text);
// The same, limited to the range of int.
int LeadingInt(std::string_view text);

}  // namespace lumelo
