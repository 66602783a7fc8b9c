// A stand-in for the program behind the value callback: it answers the codes
// the print module asks from a few tables and records every request as
// "code(a,b,c,d,e)".
#pragma once

#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "interfaces/CPrintModule.h"

struct FakeProgram {
    std::map<WORD, std::string> texts; // codes 2 to 7
    DWORD status = 1;
    WORD interviewForm = 109;
    // Query 69 (first, second person) and query 70 (65, 66) answers.
    std::map<DWORD, DWORD> deceasedField;
    std::map<DWORD, DWORD> nameLineField;
    std::map<DWORD, std::string> interviewTexts; // field number -> text (code 34)
    std::map<DWORD, DWORD> checks;               // field number -> mark (code 14)
    std::map<WORD, std::string> fieldValues;     // field -> text (code 19)
    DWORD numeric = 0;                           // code 18
    std::vector<std::string> log;

    static FakeProgram*& Current() {
        static FakeProgram* current = nullptr;
        return current;
    }

    static void Callback(WORD code, void* out, DWORD_PTR a, DWORD_PTR b, DWORD_PTR c, DWORD_PTR d,
                         DWORD_PTR e) {
        FakeProgram& p = *Current();
        p.log.push_back(std::to_string(code) + "(" + std::to_string(a) + "," + std::to_string(b) +
                        "," + std::to_string(c) + "," + std::to_string(d) + "," +
                        std::to_string(e) + ")");
        auto text = [out](const std::string& s) {
            std::strncpy(static_cast<char*>(out), s.c_str(), kPrintAnswerSize - 1);
            static_cast<char*>(out)[kPrintAnswerSize - 1] = 0;
        };
        auto word = [out](DWORD v) { std::memcpy(out, &v, sizeof v); };
        switch (code) {
        case 1:
            word(p.status);
            break;
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 7:
            text(p.texts[code]);
            break;
        case 32:
            if (std::strcmp(static_cast<char*>(out), "TXIN") == 0)
                word(p.interviewForm);
            break;
        case 34:
            text(a == p.interviewForm && b == 1 ? p.interviewTexts[static_cast<DWORD>(c)] : "");
            break;
        case 14:
            word(a == p.interviewForm && b == 1 ? p.checks[static_cast<DWORD>(c)] : 0);
            break;
        case 18:
            word(p.numeric);
            break;
        case 19:
            text(p.fieldValues[static_cast<WORD>(d)]);
            break;
        case 49:
            word(a == 69 && b == 1 ? p.deceasedField[static_cast<DWORD>(c)] : 0);
            break;
        case 50:
            word(a == 70 ? p.nameLineField[static_cast<DWORD>(b)] : 0);
            break;
        default:
            break;
        }
    }

    // The sample owners: Maria and Daniel Okafor of Harbor Light Bakery.
    void Okafors() {
        texts = {{2, "123456789"}, {3, "987654321"}, {4, "Maria"},
                 {5, "Okafor"},    {6, "Daniel"},    {7, "Okafor"}};
        status = 2;
        deceasedField = {{1, 7}, {2, 8}};
        nameLineField = {{65, 1}, {66, 6}};
        interviewTexts = {{1, "Harbor Light Bakery"}};
    }
};
