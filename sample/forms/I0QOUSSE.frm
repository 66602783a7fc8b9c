# Form 3, Self-Employment Tax Worksheet: every field on one page, in the order of its ids.
form 3
page 615 226

area 0 0 614 40 colour 11
text 16 8 420 24 font 12 colour 8 "Self-Employment Tax Worksheet"
text 440 12 170 16 font 4 colour 1 "Sample form I0QOUSSE"
rule 0 40 614 40 pen 2
text 16 60 30 16 font 5 "1"
text 44 60 300 16 font 4 "Net earnings from self-employment"
field S1 440 58 150 16 font 4 display 4
text 16 84 30 16 font 5 "2"
text 44 84 300 16 font 4 "Tax rate (percent)"
field S2 510 82 80 16 font 4 display 4
text 16 108 30 16 font 5 "3"
text 44 108 300 16 font 4 "Self-employment tax"
field S3 440 106 150 16 font 4 display 4
text 16 132 30 16 font 5 "4"
text 44 132 300 16 font 4 "Deductible half of the tax"
field S4 440 130 150 16 font 4 display 4
end 16 162 24 14
