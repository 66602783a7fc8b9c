# Form 9, New York Withholding Registration: every field on one page, in the order of its ids.
form 9
page 615 298

area 0 0 614 40 colour 11
text 16 8 420 24 font 12 colour 8 "New York Withholding Registration"
text 440 12 170 16 font 4 colour 1 "Sample form I0QONYWT"
rule 0 40 614 40 pen 2
text 16 60 30 16 font 5 "1"
text 44 60 300 16 font 4 "Number of employees"
field W1 440 58 150 16 font 4 display 4
text 16 84 30 16 font 5 "2"
text 44 84 300 16 font 4 "Monthly wages"
field W2 440 82 150 16 font 4 display 4
text 16 108 30 16 font 5 "3"
text 44 108 300 16 font 4 "Withholding rate (percent)"
field W3 510 106 80 16 font 4 display 4
text 16 132 30 16 font 5 "4"
text 44 132 300 16 font 4 "Monthly withholding"
field W4 440 130 150 16 font 4 display 4
field W5 16 156 14 14 font 4
ellipse 16 156 14 14
text 40 156 360 16 font 4 "Weekly deposits"
field W6 16 180 14 14 font 4
ellipse 16 180 14 14
text 40 180 360 16 font 4 "Monthly deposits"
field W7 16 204 14 14 font 4
ellipse 16 204 14 14
text 40 204 360 16 font 4 "Quarterly deposits"
end 16 234 24 14
