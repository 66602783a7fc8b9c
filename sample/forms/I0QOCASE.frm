# Form 7, California Sales Tax Estimate: every field on one page, in the order of its ids.
form 7
page 615 226

area 0 0 614 40 colour 11
text 16 8 420 24 font 12 colour 8 "California Sales Tax Estimate"
text 440 12 170 16 font 4 colour 1 "Sample form I0QOCASE"
rule 0 40 614 40 pen 2
text 16 60 30 16 font 5 "1"
text 44 60 300 16 font 4 "Taxable sales for the year"
field R1 440 58 150 16 font 4 display 4
text 16 84 30 16 font 5 "2"
text 44 84 300 16 font 4 "Sales tax rate (percent)"
field R2 510 82 80 16 font 4 display 4
text 16 108 30 16 font 5 "3"
text 44 108 300 16 font 4 "Sales tax for the year"
field R3 440 106 150 16 font 4 display 4
text 16 132 30 16 font 5 "4"
text 44 132 300 16 font 4 "Sales tax per month"
field R4 440 130 150 16 font 4 display 4
end 16 162 24 14
