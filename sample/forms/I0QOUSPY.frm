# Form 4, Quarterly Payroll Summary: every field on one page, in the order of its ids.
form 4
page 615 322

area 0 0 614 40 colour 11
text 16 8 420 24 font 12 colour 8 "Quarterly Payroll Summary"
text 440 12 170 16 font 4 colour 1 "Sample form I0QOUSPY"
rule 0 40 614 40 pen 2
text 16 60 30 16 font 5 "1"
text 44 60 300 16 font 4 "Last day of the quarter"
field P1 380 58 90 16 font 4 display 8
text 16 84 30 16 font 5 "2"
text 44 84 300 16 font 4 "Number of employees"
field P2 440 82 150 16 font 4 display 4
text 16 108 30 16 font 5 "3"
text 44 108 300 16 font 4 "Wages paid"
field P3 440 106 150 16 font 4 display 4
text 16 132 30 16 font 5 "4"
text 44 132 300 16 font 4 "Withholding rate (percent)"
field P4 510 130 80 16 font 4 display 4
text 16 156 30 16 font 5 "5"
text 44 156 300 16 font 4 "Tax withheld"
field P5 440 154 150 16 font 4 display 4
text 16 180 30 16 font 5 "6"
text 44 180 300 16 font 4 "Deposits made"
field P6 440 178 150 16 font 4 display 4
text 16 204 30 16 font 5 "7"
text 44 204 300 16 font 4 "Balance due (line 5 less line 6)"
field P7 440 202 150 16 font 4 display 4
field P8 16 228 14 14 font 4
text 40 228 360 16 font 4 "A final return"
end 16 258 24 14
